#include "game/gameclocks.h"

#include <gtest/gtest.h>

namespace {

TEngineLevel Level(int kind) {
    TEngineLevel level;
    level.Kind = kind;
    level.UpdateByoyomiThreshold();
    return level;
}

TEngineLevel GameTime(int minutes, int increment, int operating, int byoyomi) {
    TEngineLevel level = Level(TEngineLevel::TimePerGame);
    level.GameTime = minutes;
    level.Increment = increment;
    level.OperatingTime = operating;
    level.Byoyomi = byoyomi;
    level.UpdateByoyomiThreshold();
    return level;
}

TEST(BuildGoCommand, OneLinePerKind) {
    TGameClocks clocks;
    TEngineLevel gameDefaults = Level(TEngineLevel::TimePerGame);
    clocks.ResetClocks(gameDefaults);
    const struct {
        TEngineLevel level;
        bool ponder;
        const char* expected;
    } cases[] = {
        {Level(TEngineLevel::FixedDepth), false, "go depth 8"},
        {Level(TEngineLevel::FixedDepth), true, "go ponder depth 8"},
        {Level(TEngineLevel::TimePerMove), false, "go movetime 3000"},
        {gameDefaults, false, "go wtime 720000 winc 60 btime 720000 binc 60"},
        {Level(TEngineLevel::Undefined), false, "go "},
        {Level(7), true, "go ponder "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clocks.BuildGoCommand(c.level, 0, c.ponder), QLatin1String(c.expected))
            << c.expected;
}

TEST(GameClocks, GameTimeWithOperatingTimeAndByoyomi) {
    const TEngineLevel level = GameTime(5, 2, 1, 30);
    ASSERT_EQ(level.ByoyomiThreshold, 180000);
    TGameClocks clocks;
    clocks.ResetClocks(level);
    EXPECT_EQ(clocks.Display(), TDisplayType::dtLeftTime);
    EXPECT_EQ(clocks.Side(0).Remaining, 300000);
    EXPECT_EQ(clocks.Side(1).Remaining, 300000);

    clocks.StartMove(0, 10000);
    clocks.ChargeElapsedTime(0, 11000);
    clocks.ChargeElapsedTime(0, 14000);
    clocks.AddIncrement(0, level);
    EXPECT_EQ(clocks.Side(0), (TGameClocks::TSideClock{297000, 4000, 4000}));
    EXPECT_EQ(clocks.Side(1), (TGameClocks::TSideClock{300000, 0, 0}));
    EXPECT_EQ(clocks.BuildGoCommand(level, 0, false),
              QStringLiteral("go wtime 296000 winc 30 btime 299000 binc 30"));

    clocks.StartMove(1, 20000);
    EXPECT_EQ(clocks.Side(1).ThisMove, 0);
    clocks.ChargeElapsedTime(1, 20500);
    EXPECT_EQ(clocks.Side(1), (TGameClocks::TSideClock{299500, 500, 500}));
}

TEST(GameClocks, ByoyomiFloorThenFixedMoveTime) {
    const TEngineLevel level = GameTime(1, 0, 0, 30);
    TGameClocks clocks;
    clocks.ResetClocks(level);
    clocks.StartMove(0, 0);
    clocks.ChargeElapsedTime(0, 40000); // 60000 - 40000 = 20000 left
    clocks.AddIncrement(0, level);
    EXPECT_EQ(clocks.Side(0).Remaining, 30000);
    EXPECT_EQ(clocks.BuildGoCommand(level, 0, false), QStringLiteral("go movetime 30000"));
    EXPECT_EQ(clocks.BuildGoCommand(level, 0, true), QStringLiteral("go ponder movetime 30000"));
}

TEST(GameClocks, DefaultGameTimeSwitchesToMoveTimeAtTheThreshold) {
    const TEngineLevel level = Level(TEngineLevel::TimePerGame);
    TGameClocks clocks;
    clocks.ResetClocks(level);
    clocks.StartMove(1, 0);
    clocks.ChargeElapsedTime(1, 720000 - 360001);
    EXPECT_EQ(clocks.BuildGoCommand(level, 1, false),
              QStringLiteral("go wtime 720000 winc 60 btime 360001 binc 60"));
    clocks.ChargeElapsedTime(1, 720000 - 360000);
    EXPECT_EQ(clocks.BuildGoCommand(level, 1, false), QStringLiteral("go movetime 60000"));
}

TEST(GameClocks, RemainingTimeRunsBelowZeroAndIsSentAsItIs) {
    const TEngineLevel level = GameTime(1, 0, 0, 0);
    TGameClocks clocks;
    clocks.ResetClocks(level);
    clocks.StartMove(0, 0);
    clocks.ChargeElapsedTime(0, 61500);
    clocks.AddIncrement(0, level);
    EXPECT_EQ(clocks.Side(0).Remaining, -1500);
    // The threshold is 0, so the side at -1500 gets a fixed time of byoyomi - operating time.
    EXPECT_EQ(clocks.BuildGoCommand(level, 0, false), QStringLiteral("go movetime 0"));
    EXPECT_EQ(clocks.BuildGoCommand(level, 1, false),
              QStringLiteral("go wtime -1500 winc 0 btime 60000 binc 0"));
}

TEST(GameClocks, FixedLevelsCountUsedTimeOnlyAndTakeNoIncrement) {
    for (int kind : {TEngineLevel::FixedDepth, TEngineLevel::TimePerMove}) {
        const TEngineLevel level = Level(kind);
        TGameClocks clocks;
        clocks.ResetClocks(level);
        EXPECT_EQ(clocks.Display(), TDisplayType::dtUsedTime);
        clocks.StartMove(0, 100);
        clocks.ChargeElapsedTime(0, 2100);
        clocks.AddIncrement(0, level);
        EXPECT_EQ(clocks.Side(0), (TGameClocks::TSideClock{-2000, 2000, 2000})) << kind;
    }
}

TEST(GameClocks, AdjustingOneSideLeavesTheOther) {
    TGameClocks clocks;
    clocks.ResetClocks(Level(TEngineLevel::TimePerGame));
    clocks.AdjustRemaining(0, -1);
    clocks.AdjustRemaining(1, 3 * 3600000 + 5 * 60000 + 7000);
    EXPECT_EQ(clocks.Side(0).Remaining, 720000);
    EXPECT_EQ(clocks.Side(1).Remaining, 11107000);
}

} // namespace
