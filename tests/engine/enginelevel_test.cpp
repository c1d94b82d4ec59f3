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
    longMove.TimeOut = 130;
    TEngineLevel depthWithTimeOut;
    depthWithTimeOut.TimeOut = 20;
    TEngineLevel gameWithOverhead = game;
    gameWithOverhead.OperatingTime = 2;
    gameWithOverhead.TimeOut = 0;
    // The time-out and the operating time are said only when set; a depth without a time-out
    // says it has no time limit.
    const DescribeCase cases[] = {
        {TEngineLevel{}, QStringLiteral("每步搜索 8 层，不限时")},
        {depthWithTimeOut, QStringLiteral("每步搜索 8 层，最多 20 秒出着")},
        {timePerMove, QStringLiteral("每步 3 秒")},
        {longMove, QStringLiteral("每步 125 秒，最多 130 秒出着")},
        {game, QStringLiteral("包时 12 分钟，每步加 1 秒，读秒 60 秒，最多 5 秒出着")},
        {gameWithOverhead, QStringLiteral("包时 12 分钟，每步加 1 秒，操作时间 2 秒，读秒 60 秒")},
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
    EXPECT_EQ(level.Describe(), QStringLiteral("每步搜索 8 层，不限时"));
}

TEST(EngineLevel, ThresholdIsByoyomiTimesSixThousand) {
    TEngineLevel level;
    level.Byoyomi = 30;
    level.UpdateByoyomiThreshold();
    EXPECT_EQ(level.ByoyomiThreshold, 180000);
}

} // namespace

#include "engine/enginelevel_editor.h"

namespace {

using TField = TEngineLevelEditor::TField;

TEST(EngineLevelEditor, ShowsThePageOfTheKindAndTheLevelsValues) {
    TEngineLevel level;
    level.Kind = TEngineLevel::TimePerGame;
    level.GameTime = 5;
    level.Byoyomi = 45;
    level.TimeOut = 90;
    const TEngineLevelEditor editor(level);
    EXPECT_EQ(editor.Page(), 2);
    EXPECT_EQ(editor.Value(TField::Depth), 8);
    EXPECT_EQ(editor.Value(TField::MinPerGame), 5);
    EXPECT_EQ(editor.Value(TField::Byoyomi), 45);
    EXPECT_EQ(editor.Value(TField::TimeOut), 90);

    level.Kind = TEngineLevel::Undefined; // no page of its own
    EXPECT_EQ(TEngineLevelEditor(level).Page(), 0);
}

TEST(EngineLevelEditor, ValuesStayInTheirRanges) {
    struct RangeCase {
        TField field;
        int min;
        int max;
    };
    const RangeCase cases[] = {
        {TField::Depth, 1, 63},         {TField::SecPerMove, 0, 600000},
        {TField::MinPerGame, 0, 360},   {TField::IncSecPerMove, 0, 59},
        {TField::DecSecPerMove, 0, 59}, {TField::Byoyomi, 1, 180},
        {TField::TimeOut, 0, 100000},
    };
    TEngineLevelEditor editor{TEngineLevel{}};
    for (const RangeCase& c : cases) {
        editor.SetValue(c.field, c.min - 1);
        EXPECT_EQ(editor.Value(c.field), c.min);
        editor.SetValue(c.field, c.max + 1);
        EXPECT_EQ(editor.Value(c.field), c.max);
        editor.SetValue(c.field, c.min);
        EXPECT_EQ(editor.Value(c.field), c.min);
    }
}

TEST(EngineLevelEditor, AcceptTakesTheKindOfThePageAndSetsTheThreshold) {
    TEngineLevelEditor editor{TEngineLevel{}};
    editor.SetPage(2);
    editor.SetValue(TField::Byoyomi, 30);
    editor.SetValue(TField::IncSecPerMove, 2);
    const TEngineLevel level = editor.Accept();
    EXPECT_EQ(level.Kind, TEngineLevel::TimePerGame);
    EXPECT_EQ(level.ByoyomiThreshold, 180000);
    EXPECT_EQ(level.Increment, 2);
    EXPECT_EQ(level.Description,
              QStringLiteral("包时 12 分钟，每步加 2 秒，读秒 30 秒"));

    editor.SetPage(1);
    EXPECT_EQ(editor.Accept().Kind, TEngineLevel::TimePerMove);
    editor.SetPage(5); // no such page: the first
    EXPECT_EQ(editor.Accept().Kind, TEngineLevel::FixedDepth);
}

} // namespace
