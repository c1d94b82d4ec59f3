#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class TX11Session;

// The outside game window of tests/fixtures run on a test X server, and what it prints: "game
// FEN", "move h2e2 FEN", "over", "shown WINDOW-ID".
class TOutsideBoardProcess {
public:
    ~TOutsideBoardProcess();

    // Starts it and waits until the window manager has placed its window; false when it does not
    // come up.
    bool Start(const TX11Session& session, const QStringList& args);
    unsigned long Window() const { return FWindow; }
    qint64 ProcessId() const { return FProcess.processId(); }
    // The next printed line that begins with prefix (earlier other lines are dropped); empty
    // after timeoutMs.
    QString WaitForLine(const QString& prefix, int timeoutMs = 10000);
    // Ends the program as a user closing the window would; true once it has gone.
    bool Close(const TX11Session& session);

private:
    QProcess FProcess;
    QStringList FPending;
    unsigned long FWindow = 0;
};
