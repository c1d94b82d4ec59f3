// How the controller ends a game: by the rules after any move, on time, by resignation or
// agreement; what it tells the status bar, the header and the engine then.

#include "position/notation.h"
#include "scripted_engine.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A move of Black's king and back while Red's rook checks with every move.
const char* const kCheckingRook = "4k4/R8/9/9/9/9/9/9/9/3K5 w";
const char* const kCheckCycle[] = {"a8a9", "e9e8", "a9a8", "e8e9"};

class GameEndTest : public ::testing::Test {
protected:
    // A new game from `fen` with the engine on Black.
    void EngineBlackFrom(const char* fen) {
        ASSERT_TRUE(t.game.NewGameFromFen(QString::fromLatin1(fen), false));
        t.Engine("readyok");
        t.game.actAiBlackExecute();
        t.wire.Take();
    }
    void GameTime(int minutes, int byoyomi = 0) {
        t.level.Kind = TEngineLevel::TimePerGame;
        t.level.GameTime = minutes;
        t.level.Increment = 0;
        t.level.Byoyomi = byoyomi;
        t.level.UpdateByoyomiThreshold();
    }
    void ExpectEnd(TGameResult result, TEndReason reason, const char* status) {
        EXPECT_EQ(t.game.GameEnd(), (TGameVerdict{result, reason})) << status;
        EXPECT_EQ(t.game.Position().m_Result, ResultText(result)) << status;
        EXPECT_EQ(t.game.StatusText(), QString::fromUtf8(status));
        // The record keeps the reason after the move that ended the game.
        EXPECT_NE(t.game.CurrentNode()->Comment.find(status), std::string::npos)
            << t.game.CurrentNode()->Comment;
        EXPECT_EQ(t.game.CurrentNode()->Ply(), t.game.Position().LastIndex()) << status;
        EXPECT_EQ(t.game.ThinkState(), TThinkState::Idle) << status;
        EXPECT_FALSE(t.game.ClockRunning()) << status;
    }

    TScriptedGame t;
};

TEST_F(GameEndTest, PerpetualCheckAgainstTheEngineEndsTheGame) {
    EngineBlackFrom(kCheckingRook);
    QSignalSpy ended(&t.game, &TGameController::GameEnded);
    for (int round = 0; round < 2; ++round) {
        t.Click(kCheckCycle[0]);
        t.Engine((std::string("bestmove ") + kCheckCycle[1]).c_str());
        t.Click(kCheckCycle[2]);
        ASSERT_FALSE(t.game.GameEnd().IsOver()) << round;
        t.wire.Take();
        t.Engine((std::string("bestmove ") + kCheckCycle[3]).c_str());
    }
    ASSERT_EQ(t.game.Position().LastIndex(), 8);
    ExpectEnd(TGameResult::BlackWins, TEndReason::PerpetualCheck, "红方长将判负，黑胜");
    EXPECT_TRUE(t.wire.Take().isEmpty()) << "no search in a finished game";
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended[0][0].toInt(), tcc::kRed);

    t.Click(kCheckCycle[0]);
    EXPECT_EQ(t.game.Position().LastIndex(), 8) << "no move after the end";
    ASSERT_TRUE(t.game.NewGameFromFen(QString::fromLatin1(kCheckingRook), false));
    EXPECT_FALSE(t.game.GameEnd().IsOver()) << "a new game keeps no repetition history";
}

TEST_F(GameEndTest, DrawsByMaterialAndTheMoveLimit) {
    ASSERT_TRUE(
        t.game.NewGameFromFen(QStringLiteral("3ak4/4a4/4b4/9/9/9/9/4B4/4A4/3AK4 w"), false));
    t.Engine("readyok");
    ExpectEnd(TGameResult::Draw, TEndReason::Material, "双方均无进攻子力，和棋");

    t.game.SetMoveLimit(1);
    ASSERT_TRUE(t.game.NewGameFromFen(QString::fromLatin1(kCheckingRook), false));
    t.Engine("readyok");
    t.Click("a8b8");
    EXPECT_FALSE(t.game.GameEnd().IsOver());
    t.Click("e9f9");
    ExpectEnd(TGameResult::Draw, TEndReason::MoveLimit, "1回合无吃子，和棋");
}

TEST_F(GameEndTest, TheSideWhoseTimeRunsOutLoses) {
    GameTime(1);
    EngineBlackFrom(kCheckingRook);
    t.Click("a8b8");
    ASSERT_EQ(t.game.ThinkState(), TThinkState::Thinking);
    t.wire.Take();
    t.ticks.Advance(59000);
    t.game.TimerTimer();
    EXPECT_FALSE(t.game.GameEnd().IsOver()) << "a second is left";
    t.ticks.Advance(1000);
    t.game.TimerTimer();
    ExpectEnd(TGameResult::RedWins, TEndReason::Time, "黑方超时判负，红胜");
    EXPECT_EQ(t.wire.Take(), QStringList{QStringLiteral("stop")});
    t.Engine("bestmove e9e8");
    EXPECT_EQ(t.game.Position().LastIndex(), 1) << "the abandoned answer is not played";
}

TEST_F(GameEndTest, AMoveAfterTheTimeRanOutComesTooLate) {
    GameTime(1);
    EngineBlackFrom(kCheckingRook);
    t.ticks.Advance(60500); // between two ticks of the clock
    t.Click("a8b8");
    ExpectEnd(TGameResult::BlackWins, TEndReason::Time, "红方超时判负，黑胜");
    EXPECT_EQ(t.game.Position().LastIndex(), 0);
}

// With no game time each move has the byoyomi, the first one too.
TEST_F(GameEndTest, ByoyomiAloneGivesEveryMoveItsTime) {
    GameTime(0, 10);
    EngineBlackFrom(kCheckingRook);
    t.ticks.Advance(9000);
    t.game.TimerTimer();
    EXPECT_FALSE(t.game.GameEnd().IsOver());
    t.Click("a8b8");
    t.wire.Take();
    t.ticks.Advance(9000);
    t.game.TimerTimer();
    EXPECT_FALSE(t.game.GameEnd().IsOver()) << "Black's move has its byoyomi as well";
    t.ticks.Advance(1000);
    t.game.TimerTimer();
    ExpectEnd(TGameResult::RedWins, TEndReason::Time, "黑方超时判负，红胜");
}

TEST_F(GameEndTest, WithoutLossOnTimeTheClockRunsBelowZero) {
    GameTime(1);
    t.game.SetLoseOnTime(false);
    EngineBlackFrom(kCheckingRook);
    t.ticks.Advance(61000);
    t.game.TimerTimer();
    EXPECT_FALSE(t.game.GameEnd().IsOver());
    EXPECT_EQ(t.game.Clocks().Side(tcc::kRed).Remaining, -1000);
    t.Click("a8b8");
    EXPECT_EQ(t.game.Position().LastIndex(), 1);
}

TEST_F(GameEndTest, ResignationAndAgreedDraw) {
    EngineBlackFrom(kCheckingRook);
    t.Click("a8b8");
    ASSERT_TRUE(t.game.Resign()) << "the user resigns while the engine thinks";
    ExpectEnd(TGameResult::BlackWins, TEndReason::Resigned, "红方认输，黑胜");
    EXPECT_EQ(t.wire.Take().last(), QStringLiteral("stop"));
    EXPECT_FALSE(t.game.AgreeDraw()) << "the game is over";
    EXPECT_FALSE(t.game.Resign());
    t.Engine("bestmove e9e8"); // the answer of the search stopped, not played
    EXPECT_EQ(t.game.Position().LastIndex(), 1);

    // The engine takes the user's offer only when its latest score for its side is level or
    // worse; one that has not judged the game yet declines.
    EngineBlackFrom(kCheckingRook);
    EXPECT_FALSE(t.game.GameEnd().IsOver()) << "a new game drops the resignation";
    EXPECT_FALSE(t.game.AgreeDraw());
    EXPECT_EQ(t.game.StatusText(), QStringLiteral("电脑不同意和棋"));
    t.Click("a8b8");
    t.Engine(QStringList{QStringLiteral("info depth 5 score 300 time 10 pv e9f9"),
                         QStringLiteral("bestmove e9f9")});
    EXPECT_FALSE(t.game.AgreeDraw()) << "Black's engine thinks it stands better";
    EXPECT_FALSE(t.game.GameEnd().IsOver());
    t.Click("b8b7");
    t.Engine(QStringList{QStringLiteral("info depth 5 score 8 time 10 pv f9e9"),
                         QStringLiteral("bestmove f9e9")});
    ASSERT_TRUE(t.game.AgreeDraw());
    ExpectEnd(TGameResult::Draw, TEndReason::Agreed, "双方议和");

    // The engine's offer comes with its move; the user accepts it before moving, or declines it
    // by moving.
    EngineBlackFrom(kCheckingRook);
    t.Click("a8b8");
    t.Engine(QStringList{QStringLiteral("info depth 5 score 900 time 10 pv e9f9"),
                         QStringLiteral("bestmove e9f9 draw")});
    EXPECT_EQ(t.game.Position().LastIndex(), 2) << "the move is played with the offer";
    EXPECT_EQ(t.game.StatusText(), QStringLiteral("电脑提和 (选择「提和」接受, 走棋则拒绝)"));
    t.Click("b8b7");
    t.Engine(QStringList{QStringLiteral("info depth 5 score 900 time 10 pv f9e9"),
                         QStringLiteral("bestmove f9e9")});
    EXPECT_FALSE(t.game.AgreeDraw()) << "the offer lapsed with the user's move";
    t.Click("b7b8");
    t.Engine(QStringList{QStringLiteral("info depth 5 score 900 time 10 pv e9f9"),
                         QStringLiteral("bestmove e9f9 draw")});
    ASSERT_TRUE(t.game.AgreeDraw());
    ExpectEnd(TGameResult::Draw, TEndReason::Agreed, "双方议和");

    // The engine resigns in place of its move.
    EngineBlackFrom(kCheckingRook);
    t.Click("a8b8");
    t.Engine("bestmove e9e8 resign");
    ExpectEnd(TGameResult::RedWins, TEndReason::Resigned, "黑方认输，红胜");
    EXPECT_EQ(t.game.Position().LastIndex(), 1);

    // One engine plays both sides of a demonstration: its offer is its own answer.
    ASSERT_TRUE(t.game.NewGameFromFen(QString::fromLatin1(kCheckingRook), false));
    t.Engine("readyok");
    t.game.SetDemo(true);
    t.Engine("bestmove a8b8 draw");
    EXPECT_EQ(t.game.Position().LastIndex(), 1);
    ExpectEnd(TGameResult::Draw, TEndReason::Agreed, "双方议和");
}

// The reason is written once where the game ended, however often the end is shown again; a
// record opened with its result already in it gets no comment.
TEST_F(GameEndTest, TheClosingCommentIsWrittenOnceAndOnlyWhenTheResultIsNew) {
    for (const char* result : {"*", "1-0"}) {
        TccPosition game;
        ASSERT_TRUE(game.SetFen("3k5/1R7/R8/9/9/9/9/9/9/4K4 w"));
        ASSERT_TRUE(game.RecordMove(CoordToMove("a7a9")));
        game.m_Result = result;
        t.game.LoadGame(game);
        ASSERT_EQ(t.game.Position().m_Result, "1-0") << result;
        ASSERT_TRUE(t.game.GoToPly(0));
        ASSERT_TRUE(t.game.GoToPly(1));
        const std::string expected = *result == '*' ? "黑方被将死，红胜" : "";
        EXPECT_EQ(t.game.CurrentNode()->Comment, expected) << result;
    }
}

} // namespace
