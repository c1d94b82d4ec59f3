#include "widgets/window_placement.h"

#include <gtest/gtest.h>

namespace {

TEST(KeepOnScreen, LeavesVisibleWindowsAndBringsLostOnesBack) {
    const QRect left(0, 0, 1280, 1024), right(1280, 0, 1920, 1080);
    const struct {
        const char* what;
        QRect frame;
        QList<QRect> screens;
        QPoint expected;
    } cases[] = {
        {"inside", {100, 50, 800, 600}, {left}, {100, 50}},
        {"on the second screen", {1500, 100, 800, 600}, {left, right}, {1500, 100}},
        {"past the right edge", {1000, 100, 800, 600}, {left}, {480, 100}},
        {"above the top", {100, -40, 800, 600}, {left}, {100, 0}},
        {"on a screen that is gone", {3000, 2500, 200, 100}, {left}, {1080, 924}},
        {"mostly on the second screen", {1200, 100, 800, 600}, {left, right}, {1280, 100}},
        {"larger than the screen", {-50, -50, 1500, 1200}, {left}, {0, 0}},
        {"no screens known", {3000, 2500, 200, 100}, {}, {3000, 2500}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepOnScreen(c.frame, c.screens), c.expected) << c.what;
}

TEST(FirstStartPlacement, ThreeQuartersOfTheScreenCentredNeverBelowTheDesign) {
    const QSize designed(780, 540);
    const struct {
        const char* what;
        QRect available;
        QRect expected;
    } cases[] = {
        {"large screen", {0, 0, 1600, 1000}, {200, 125, 1200, 750}},
        {"panel on the left", {64, 0, 1216, 800}, {216, 100, 912, 600}},
        {"small screen keeps the design", {0, 0, 800, 600}, {10, 30, 780, 540}},
        {"screen below the design", {0, 0, 640, 480}, {0, 0, 640, 480}},
        {"second screen", {1600, 0, 1920, 1080}, {1840, 135, 1440, 810}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstStartPlacement(c.available, designed), c.expected) << c.what;
}

} // namespace
