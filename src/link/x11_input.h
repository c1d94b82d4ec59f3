#pragma once

#include "link/link_screen.h"

#include <chrono>

class TX11Display;

// Mouse input into another program's window on an X server. Posted clicks are button events
// sent to the window; the other two ways press the real pointer through XTest, so they refuse a
// point that another window covers (the click would land there). The covered-point test and the
// press run under a server grab: no window can be mapped or raised between them.
class TX11Input : public ILinkInput {
public:
    explicit TX11Input(TX11Display& display);

    TClickRefusal Refusal(TLinkWindow window, QPoint point, TClickWay way) override;
    // A pointer press right after a release waits until about 20 ms have passed since it: a
    // toolkit given both at once sometimes drops the second press (seen with Qt under Xvfb). A
    // pointer release is never refused: X gives it to the window that had the press.
    bool Button(TLinkWindow window, QPoint point, bool down, TClickWay way) override;
    QPoint CursorPosition() override;
    // Waits until about 20 ms have passed since the last pointer release first: a program that
    // reads the pointer on release must see it still on its window.
    void MoveCursor(QPoint screenPoint) override;

private:
    // The refusal, and the point on the screen when there is none.
    TClickRefusal Check(TLinkWindow window, QPoint point, TClickWay way, QPoint& screenPoint);
    bool Post(TLinkWindow window, QPoint point, QPoint screenPoint, bool down);
    bool Press(TLinkWindow window, QPoint point, bool wait);
    bool Release(bool wait);
    bool HasXTest();

    TX11Display& FDisplay;
    int FXTest = -1; // unknown, 0 absent, 1 present
    std::chrono::steady_clock::time_point FLastRelease{};
};
