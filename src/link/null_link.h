#pragma once

#include "link/link_screen.h"

// A desktop without outside windows, where no X11 display can be reached: linking finds no
// window and nothing is ever clicked.
class TNullLinkScreen final : public ILinkScreen {
public:
    // why: what the user is told on linking, when the desktop has a reason to give.
    explicit TNullLinkScreen(QString why = {}) : FWhy(std::move(why)) {}
    QString Unavailable() override { return FWhy; }
    std::vector<TLinkWindow> TopLevelWindows() override { return {}; }
    QString Title(TLinkWindow) override { return {}; }
    std::optional<QRect> WindowRect(TLinkWindow) override { return std::nullopt; }
    TLinkWindow WindowAt(QPoint) override { return 0; }
    TLinkWindow TopLevelOf(TLinkWindow) override { return 0; }
    TLinkWindow FindDescendant(TLinkWindow, const QString&) override { return 0; }
    bool IsEnabled(TLinkWindow) override { return false; }
    TLinkWindow ActivePopup(TLinkWindow) override { return 0; }
    void ClosePopup(TLinkWindow) override {}
    std::optional<TLinkPixels> Capture(TLinkWindow, const QRect&) override { return std::nullopt; }

private:
    QString FWhy;
};

class TNullLinkInput final : public ILinkInput {
public:
    TClickRefusal Refusal(TLinkWindow, QPoint, TClickWay) override { return TClickRefusal::Gone; }
    bool Button(TLinkWindow, QPoint, bool, TClickWay) override { return false; }
    QPoint CursorPosition() override { return {}; }
    void MoveCursor(QPoint) override {}
};
