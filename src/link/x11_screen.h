#pragma once

#include "link/link_screen.h"

class TX11Display;

// The desktop as the link reads it from an X server. Windows of another program may vanish at
// any moment: every request runs under an error trap and a gone window answers "none".
class TX11Screen : public ILinkScreen {
public:
    explicit TX11Screen(TX11Display& display);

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

private:
    TX11Display& FDisplay;
};
