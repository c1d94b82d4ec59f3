#pragma once

#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <memory>

typedef struct _XDisplay Display;

// A private X server (Xvfb) with a window manager (openbox) on it, and what a test needs to
// look at the top-level windows there the way the window manager sees them.
class TX11Session {
public:
    TX11Session() = default;
    ~TX11Session();

    // Starts both programs; false with the reason when one is missing or does not come up.
    bool Start(QString& why);
    // Uses a server that is already running (started by a parent process, say) without owning
    // it; false with the reason when it cannot be opened.
    bool Join(const QString& displayName, QString& why);
    // The display name for the programs under test, such as ":5".
    const QString& DisplayName() const { return FDisplayName; }

    // Managed windows of a process whose titles begin with title, bottom to top in the
    // stacking order.
    QList<unsigned long> Windows(qint64 pid, const QString& title) const;
    // All managed windows, bottom to top.
    QList<unsigned long> Stacking() const;
    // The frame the window manager put around the window, in root coordinates.
    QRect FrameOf(unsigned long window) const;
    // The window's own (client) rectangle, in root coordinates.
    QRect ClientOf(unsigned long window) const;
    // The window this one is a transient (a tool window) of; 0 when none.
    unsigned long TransientFor(unsigned long window) const;
    // Whether the window is iconified (ICCCM WM_STATE).
    bool IsIconic(unsigned long window) const;
    // Whether the window manager has framed the window (it sets _NET_FRAME_EXTENTS then).
    bool IsFramed(unsigned long window) const;
    // Whether the window manager lists a state (such as "_NET_WM_STATE_ABOVE") for the window.
    bool HasState(unsigned long window, const char* state) const;
    QRect ScreenRect() const;

    // As the user does from the title bar: asks the window to close, or iconifies it.
    void Close(unsigned long window) const;
    void Iconify(unsigned long window) const;
    // As the title bar's maximise button does.
    void Maximize(unsigned long window) const;

    // Waits, handling Qt events, until found returns a window; 0 after the timeout.
    unsigned long WaitForWindow(qint64 pid, const QString& title, int timeoutMs = 20000) const;

private:
    QList<unsigned long> WindowList(const char* property) const;
    QByteArray Property(unsigned long window, const char* name, unsigned long type) const;

    QProcess FServer;
    QProcess FWindowManager;
    QString FDisplayName;
    Display* FDisplay = nullptr;
};
