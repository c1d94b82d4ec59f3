#include "engine/enginelevel.h"

#include <gtest/gtest.h>

namespace {

struct DescribeCase {
    TEngineLevel level;
    QString text;
};

TEST(EngineLevel, DescribesEachKind) {
    TEngineLevel timePerMove;
    timePerMove.Kind = TEngineLevel::TimePerMove;
    TEngineLevel game;
    game.Kind = TEngineLevel::TimePerGame;
    game.TimeOut = 5;
    TEngineLevel undefined;
    undefined.Kind = TEngineLevel::Undefined;
    TEngineLevel longMove = timePerMove;
    longMove.MoveTime = 125;
    const DescribeCase cases[] = {
        {TEngineLevel{}, QStringLiteral("每步8层 超时0秒")},
        {timePerMove, QStringLiteral("每步03秒 超时0秒")},
        {longMove, QStringLiteral("每步125秒 超时0秒")},
        {game, QStringLiteral("包时12分钟,每步加1秒,操作时间0秒 超时5秒 读秒60秒")},
        {undefined, QStringLiteral("没定义")},
    };
    for (DescribeCase c : cases) {
        EXPECT_EQ(c.level.Describe(), c.text);
        EXPECT_EQ(c.level.Description, c.text);
    }
}

TEST(EngineLevel, UnknownKindKeepsTheOldDescription) {
    TEngineLevel level;
    level.Describe();
    level.Kind = 7;
    EXPECT_EQ(level.Describe(), QStringLiteral("每步8层 超时0秒"));
}

TEST(EngineLevel, ThresholdIsByoyomiTimesSixThousand) {
    TEngineLevel level;
    level.Byoyomi = 30;
    level.UpdateByoyomiThreshold();
    EXPECT_EQ(level.ByoyomiThreshold, 180000);
}

} // namespace
