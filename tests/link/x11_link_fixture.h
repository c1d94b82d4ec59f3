#pragma once

#include "link/x11_display.h"
#include "link/x11_input.h"
#include "link/x11_screen.h"
#include "outside_board_process.h"
#include "x11_session.h"

#include <QTest>
#include <X11/Xlib.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A private X server with a window manager for the whole suite, and the link's own X11 screen
// and input on it.
class X11LinkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        session = std::make_unique<TX11Session>();
        if (!session->Start(unavailable)) {
            session.reset();
            return;
        }
        display = std::make_unique<TX11Display>(session->DisplayName().toLatin1());
        screen = std::make_unique<TX11Screen>(*display);
        input = std::make_unique<TX11Input>(*display);
    }
    static void TearDownTestSuite() {
        input.reset();
        screen.reset();
        display.reset();
        session.reset();
    }
    void SetUp() override {
        if (!session)
            GTEST_SKIP() << unavailable.toStdString();
    }

    // The board window of an outside window: the one under its middle.
    static TLinkWindow BoardOf(TLinkWindow top) {
        const std::optional<QRect> rect = screen->WindowRect(top);
        return rect ? screen->WindowAt(rect->center()) : 0;
    }

    // Asks the window manager to move a top-level window to `at` and raise it, until `arrived`
    // holds or ten seconds pass. A window manager still busy with a new window may drop a
    // request, so it is asked again every second.
    static bool MoveWindowUntil(TLinkWindow top, QPoint at, const std::function<bool()>& arrived) {
        for (int i = 0; i < 200; ++i) {
            if (i % 20 == 0) {
                XMoveWindow(display->Get(), top, at.x(), at.y());
                XRaiseWindow(display->Get(), top);
                XSync(display->Get(), False);
            }
            QTest::qWait(50);
            if (arrived())
                return true;
        }
        return false;
    }

    static inline std::unique_ptr<TX11Session> session;
    static inline QString unavailable;
    static inline std::unique_ptr<TX11Display> display;
    static inline std::unique_ptr<TX11Screen> screen;
    static inline std::unique_ptr<TX11Input> input;
};
