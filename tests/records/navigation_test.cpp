#include "records/navigation.h"

#include <gtest/gtest.h>

namespace {

struct TNavCase {
    TNavCommand command;
    int count; // history entries (moves + 1)
    int current;
    int expected; // -1: nothing happens
};

class NavigationTargets : public ::testing::TestWithParam<TNavCase> {};

TEST_P(NavigationTargets, StayInsideTheHistory) {
    const TNavCase& c = GetParam();
    EXPECT_EQ(NavigationTarget(c.command, c.count, c.current), c.expected);
}

using enum TNavCommand;
INSTANTIATE_TEST_SUITE_P(
    NineMoves, NavigationTargets,
    ::testing::Values(
        // Back five from the end goes to 4; from 4 nothing (4 is not above 4); back one to 3.
        TNavCase{PreFive, 10, 9, 4}, TNavCase{PreFive, 10, 4, -1}, TNavCase{Pre, 10, 4, 3},
        TNavCase{PreFive, 10, 5, 0},
        // Forward five: 3 to 8, 4 to 9, from 5 nothing.
        TNavCase{NextFive, 10, 3, 8}, TNavCase{NextFive, 10, 4, 9}, TNavCase{NextFive, 10, 5, -1},
        TNavCase{First, 10, 6, 0}, TNavCase{First, 10, 0, -1}, TNavCase{Pre, 10, 0, -1},
        TNavCase{Next, 10, 8, 9}, TNavCase{Next, 10, 9, -1}, TNavCase{Last, 10, 2, 9},
        TNavCase{Last, 10, 9, -1}));

INSTANTIATE_TEST_SUITE_P(NoMoveOrBadCurrent, NavigationTargets,
                         ::testing::Values(TNavCase{First, 1, 0, -1}, TNavCase{Last, 1, 0, -1},
                                           TNavCase{Next, 1, 0, -1}, TNavCase{Pre, 5, 7, -1},
                                           TNavCase{Next, 5, -1, -1}));

TEST(GotoMoveRange, CoversTheWholeHistoryOrNothing) {
    const TGotoRange nine = GotoMoveRange(10);
    EXPECT_EQ(nine.Lowest, 0);
    EXPECT_EQ(nine.Highest, 9);
    const TGotoRange none = GotoMoveRange(1);
    EXPECT_GT(none.Lowest, none.Highest);
    EXPECT_EQ(GotoMoveRange(10, 4).Lowest, 4) << "a linked game starts at its own first entry";
}

} // namespace
