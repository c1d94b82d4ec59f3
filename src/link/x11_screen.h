#pragma once

#include "link/link_screen.h"

#include <memory>

class TX11Display;
class TX11ShmImage;

// The desktop as the link reads it from an X server. Windows of another program may vanish at
// any moment: every request runs under an error trap and a gone window answers "none".
class TX11Screen : public ILinkScreen {
public:
    explicit TX11Screen(TX11Display& display);
    ~TX11Screen() override;

    std::vector<TLinkWindow> TopLevelWindows() override;
    QString Title(TLinkWindow window) override;
    std::optional<QRect> WindowRect(TLinkWindow window) override;
    TLinkWindow WindowAt(QPoint screenPoint) override;
    TLinkWindow TopLevelOf(TLinkWindow window) override;
    TLinkWindow FindDescendant(TLinkWindow top, const QString& title) override;
    bool IsEnabled(TLinkWindow window) override;
    TLinkWindow ActivePopup(TLinkWindow top) override;
    void ClosePopup(TLinkWindow popup) override;
    std::optional<TLinkPixels> Capture(TLinkWindow window, const QRect& rect) override;

    QString Unavailable() override;

    // Captures go through shared memory where the server offers it (the default); off, pixels
    // come over the socket. For comparing the two.
    void UseSharedMemory(bool on) { FUseShared = on; }
    // For tests: the segment ids handed to the server name none it can see, as when this
    // process runs in an IPC namespace of its own; the server then refuses to attach.
    void UseForeignSegmentIds();

private:
    TX11Display& FDisplay;
    std::unique_ptr<TX11ShmImage> FShared;
    bool FUseShared = true;
};
