#include "game/game_commands.h"

#include <gtest/gtest.h>

namespace {

TGameSituation Situation(TThinkState state, bool link = false, bool autoMode = false) {
    TGameSituation s;
    s.State = state;
    s.LinkActive = link;
    s.LinkAutoMode = autoMode;
    s.EngineSide = 1;
    s.AiStopOn = state == TThinkState::Thinking || state == TThinkState::Analysing ||
                 state == TThinkState::Demonstrating;
    s.ClipboardHasText = true;
    s.CurrentPly = 4;
    s.PlyCount = 4;
    return s;
}

TEST(DeriveCommands, EnablingByThinkStateAndLink) {
    using S = TThinkState;
    // Board, AiRed/AiBlack, AnalyzeMode, AiStop, FileOpen, EditPosition, Paste, Rollback
    const struct {
        TGameSituation situation;
        bool board, ai, analyze, stop, open, edit, paste, rollback;
    } cases[] = {
        {Situation(S::Idle), true, true, true, false, true, true, true, true},
        {Situation(S::Idle, true, false), true, false, true, false, false, true, false, false},
        {Situation(S::Idle, true, true), false, false, false, false, false, false, false, false},
        {Situation(S::Thinking), false, true, false, true, false, false, false, false},
        {Situation(S::Thinking, true, true), false, false, false, true, false, false, false, false},
        {Situation(S::Pondering), true, true, true, false, false, false, false, true},
        {Situation(S::Pondering, true, true), false, false, false, false, false, false, false,
         false},
        {Situation(S::Analysing), true, true, true, true, false, false, false, false},
        {Situation(S::Demonstrating), false, false, false, true, false, false, false, false},
    };
    int row = 0;
    for (const auto& c : cases) {
        const TGameCommands commands = DeriveCommands(c.situation);
        EXPECT_EQ(commands.Board, c.board) << row;
        EXPECT_EQ(commands.AiRed, c.ai) << row;
        EXPECT_EQ(commands.AiBlack, c.ai) << row;
        EXPECT_EQ(commands.AnalyzeMode, c.analyze) << row;
        EXPECT_EQ(commands.AiStop, c.stop) << row;
        EXPECT_EQ(commands.FileOpen, c.open) << row;
        EXPECT_EQ(commands.EditPosition, c.edit) << row;
        EXPECT_EQ(commands.PastePosition, c.paste) << row;
        EXPECT_EQ(commands.PasteGameList, c.paste) << row;
        EXPECT_EQ(commands.Rollback, c.rollback) << row;
        ++row;
    }
}

TEST(DeriveCommands, PasteNeedsTextAndRollbackNeedsTwoPliesAndAnEngine) {
    TGameSituation s = Situation(TThinkState::Idle);
    s.ClipboardHasText = false;
    EXPECT_FALSE(DeriveCommands(s).PastePosition);
    s.CurrentPly = 1;
    EXPECT_FALSE(DeriveCommands(s).Rollback);
    s.CurrentPly = 2;
    EXPECT_TRUE(DeriveCommands(s).Rollback);
    s.EngineSide = -1;
    EXPECT_FALSE(DeriveCommands(s).Rollback);
    EXPECT_TRUE(DeriveCommands(s).Demo);
    s.LinkActive = true;
    EXPECT_FALSE(DeriveCommands(s).Demo);
    s = Situation(TThinkState::Demonstrating);
    s.EngineSide = -1;
    s.Demo = true;
    EXPECT_TRUE(DeriveCommands(s).Demo) << "a running demonstration can be stopped";
}

TEST(DeriveCommands, CommandsThatNeedAnEngineWaitForIt) {
    for (const TEngineState engine : {TEngineState::None, TEngineState::Starting}) {
        for (const TThinkState state : {TThinkState::Idle, TThinkState::Thinking}) {
            TGameSituation s = Situation(state);
            s.Engine = engine;
            s.EngineSide = -1;
            const TGameCommands c = DeriveCommands(s);
            EXPECT_FALSE(c.AiRed || c.AiBlack || c.AnalyzeMode || c.AiStop || c.Demo)
                << int(engine) << " " << int(state);
            EXPECT_EQ(c.Board, state == TThinkState::Idle) << "the user can still play";
        }
    }
    TGameSituation s = Situation(TThinkState::Idle);
    s.Engine = TEngineState::None;
    EXPECT_TRUE(DeriveCommands(s).PastePosition);
    EXPECT_TRUE(DeriveCommands(s).FileOpen);
}

TEST(DeriveCommands, NavigationAndMoveCounter) {
    TGameSituation s;
    s.EngineSide = 0; // the engine plays Red: no navigation
    s.CurrentPly = 7;
    s.PlyCount = 12;
    EXPECT_FALSE(DeriveCommands(s).PreMove);
    EXPECT_EQ(DeriveCommands(s).GotoMoveCaption, QStringLiteral("007/012"));
    s.EngineSide = 2; // analysis: navigation on
    TGameCommands c = DeriveCommands(s);
    EXPECT_TRUE(c.FirstMove && c.PreMove && c.PreFiveMove && c.NextMove && c.NextFiveMove &&
                c.LastMove && c.GotoMove);
    s.CurrentPly = 8;
    c = DeriveCommands(s);
    EXPECT_FALSE(c.NextFiveMove);
    EXPECT_TRUE(c.NextMove);
    s.CurrentPly = 4;
    s.EngineSide = -1;
    c = DeriveCommands(s);
    EXPECT_FALSE(c.PreFiveMove);
    EXPECT_TRUE(c.PreMove);
    s.Demo = true;
    EXPECT_FALSE(DeriveCommands(s).GotoMove);
    s = TGameSituation{};
    EXPECT_FALSE(DeriveCommands(s).FirstMove) << "an empty history has nothing to walk";
}

} // namespace
