#include "position/board.h"
#include "scripted_engine.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString kStartPosition =
    QStringLiteral("fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");

QStringList Lines(std::initializer_list<const char*> lines) {
    QStringList list;
    for (const char* line : lines)
        list << QString::fromUtf8(line);
    return list;
}

class GameControllerTest : public ::testing::Test {
protected:
    // The engine plays Black; Red opens with the central cannon and the engine starts thinking.
    void EngineBlackAfterCentralCannon() {
        t.game.actAiBlackExecute();
        t.Click("h2e2");
        ASSERT_EQ(t.wire.Take(), Lines({"fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/"
                                        "RNBAKABNR w - - 0 1 moves h2e2",
                                        "go depth 8"}));
        ASSERT_EQ(t.game.ThinkState(), TThinkState::Thinking);
    }
    // While the engine thinks, pondering is switched on; the engine answers h9g7 and predicts
    // h0g2, and the option is confirmed before the ponder search goes out.
    void PonderedReply() {
        EngineBlackAfterCentralCannon();
        t.game.SetPonder(true);
        t.Engine("bestmove h9g7 ponder h0g2");
        ASSERT_EQ(t.wire.Take(), Lines({"setoption name Ponder value true", "isready"}));
        t.Engine("readyok");
        ASSERT_EQ(t.wire.Take(), Lines({"fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/"
                                        "RNBAKABNR w - - 0 1 moves h2e2 h9g7 h0g2",
                                        "go ponder depth 8"}));
        ASSERT_EQ(t.game.ThinkState(), TThinkState::Pondering);
    }

    TScriptedGame t;
};

TEST_F(GameControllerTest, StartUpGameSendsNothingAndNewGameConfirms) {
    EXPECT_TRUE(t.wire.Take().isEmpty());
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Idle);
    t.game.actFileNewExecute();
    EXPECT_EQ(t.wire.Take(), Lines({"ucinewgame", "isready"}));
}

// A new game keeps the engine on the side it played; playing Red, it opens the new game.
TEST_F(GameControllerTest, NewGameKeepsTheEnginesSide) {
    EngineBlackAfterCentralCannon();
    t.Engine("bestmove h9g7");
    t.wire.Take();
    t.game.actFileNewExecute();
    EXPECT_EQ(t.game.EngineSide(), 1);
    EXPECT_TRUE(t.game.Commands().AiBlackDown);
    EXPECT_EQ(t.wire.Take(), Lines({"ucinewgame", "isready"}));
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Idle) << "Red, the user, opens";

    t.game.actAiRedExecute();
    t.Engine("readyok");
    t.wire.Take();
    t.Engine("bestmove h2e2");
    t.game.actFileNewExecute();
    EXPECT_EQ(t.game.EngineSide(), 0);
    t.Engine("readyok");
    const QStringList sent = t.wire.Take();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_TRUE(sent.last().startsWith(QStringLiteral("go "))) << sent.join(u'|').toStdString();
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Thinking);
}

TEST_F(GameControllerTest, NewGameDuringASearchWaitsForItsAnswer) {
    EngineBlackAfterCentralCannon();
    t.game.actFileNewExecute();
    EXPECT_EQ(t.wire.Take(), Lines({"stop"}));
    EXPECT_EQ(t.game.IgnoreTimes(), 1);
    t.Engine("bestmove h9g7");
    EXPECT_EQ(t.game.IgnoreTimes(), 0);
    EXPECT_EQ(t.wire.Take(), Lines({"ucinewgame", "isready"}));
    EXPECT_EQ(t.game.Position().LastIndex(), 0) << "the abandoned answer is not played";
}

TEST_F(GameControllerTest, EngineAnswerIsPlayedAndTheUserMovesNext) {
    QSignalSpy sounds(&t.game, &TGameController::MoveSound);
    EngineBlackAfterCentralCannon();
    t.Engine(Lines({"info depth 9 score 35 time 1234 pv h9g7 h0g2", "bestmove h9g7 ponder h0g2"}));
    EXPECT_EQ(t.game.Position().LastIndex(), 2);
    EXPECT_EQ(t.game.Position().m_MoveList[2].CoordText, "h9g7");
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Idle);
    EXPECT_EQ(t.game.MoverSide(), 0);
    EXPECT_TRUE(t.wire.Take().isEmpty()) << "no pondering while the switch is off";
    ASSERT_EQ(sounds.size(), 2);
    EXPECT_EQ(sounds[1][0].toInt(), 0);
}

TEST_F(GameControllerTest, PonderHitSendsOnePonderhitAndNoPosition) {
    PonderedReply();
    t.Click("h0g2");
    EXPECT_EQ(t.wire.Take(), Lines({"ponderhit"}));
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Thinking);
    t.Engine("bestmove i9h9");
    EXPECT_EQ(t.game.Position().m_MoveList.back().CoordText, "i9h9");
}

TEST_F(GameControllerTest, PonderMissStopsIgnoresOneAnswerThenSearches) {
    PonderedReply();
    t.Click("b0c2");
    EXPECT_EQ(t.wire.Take(), Lines({"stop"}));
    EXPECT_EQ(t.game.IgnoreTimes(), 1);
    QSignalSpy debug(&t.game, &TGameController::DebugRecord);
    t.Engine(Lines({"info depth 3 score 1 pv b9c7", "bestmove b9c7"}));
    EXPECT_EQ(t.game.IgnoreTimes(), 0);
    ASSERT_EQ(debug.size(), 1);
    EXPECT_EQ(debug[0][0].toString(), QStringLiteral("bestmove b9c7,FIgnoreTimes=1."));
    EXPECT_EQ(t.wire.Take(), Lines({"fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/"
                                    "RNBAKABNR w - - 0 1 moves h2e2 h9g7 b0c2",
                                    "go depth 8"}));
    EXPECT_EQ(t.game.Position().LastIndex(), 3);
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Thinking);
}

TEST_F(GameControllerTest, ModeSwitchedWhileSearchingDropsTheSearchAskedForInBetween) {
    EngineBlackAfterCentralCannon();
    for (int i = 0; i < 3; ++i)
        t.game.actAiBlackExecute(); // off, on (its search waits for the answer), off
    EXPECT_EQ(t.wire.Take(), Lines({"stop"}));
    EXPECT_EQ(t.game.EngineSide(), -1);
    t.Engine("bestmove b9c7");
    EXPECT_TRUE(t.wire.Take().isEmpty()) << "no search while the user plays both sides";
    EXPECT_EQ(t.game.Position().LastIndex(), 1);
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Idle);
}

TEST_F(GameControllerTest, NewGameWhileSearchingDropsTheSearchAskedForInBetween) {
    EngineBlackAfterCentralCannon();
    QSignalSpy errors(&t.game, &TGameController::ErrorRaised);
    t.game.actFileNewExecute();
    t.game.actAiRedExecute(); // on and off before the old search has answered
    t.game.actAiRedExecute();
    EXPECT_EQ(t.wire.Take(), Lines({"stop"}));
    t.Click("b2e2");
    ASSERT_EQ(t.game.Position().LastIndex(), 1);
    t.Engine("bestmove h9g7");
    EXPECT_EQ(t.wire.Take(), Lines({"ucinewgame", "isready"}));
    t.Engine("readyok");
    EXPECT_TRUE(t.wire.Take().isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(t.game.Position().m_MoveList.back().CoordText, "b2e2");
}

TEST_F(GameControllerTest, ForcedMoveReachesASearchQueuedAfterAPonderMiss) {
    t.level.TimeOut = 5;
    PonderedReply();
    t.Click("b0c2"); // not the predicted move: the new search waits for the ponder answer
    EXPECT_EQ(t.wire.Take(), Lines({"stop"}));
    ASSERT_TRUE(t.game.OutTimerRunning());
    t.game.OutTimerTimer();
    EXPECT_TRUE(t.wire.Take().isEmpty());
    t.Engine("bestmove b9c7");
    EXPECT_EQ(t.wire.Take(), Lines({"fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/"
                                    "RNBAKABNR w - - 0 1 moves h2e2 h9g7 b0c2",
                                    "go depth 8", "stop"}));
    t.Engine("bestmove b9c7");
    EXPECT_EQ(t.game.Position().LastIndex(), 4);
    EXPECT_EQ(t.game.Position().m_MoveList[4].CoordText, "b9c7");
}

TEST_F(GameControllerTest, PonderHitReachesAPonderSearchStillQueued) {
    EngineBlackAfterCentralCannon();
    t.game.SetPonder(true);
    t.Engine("bestmove h9g7 ponder h0g2");
    ASSERT_EQ(t.wire.Take(), Lines({"setoption name Ponder value true", "isready"}));
    t.Click("h0g2"); // the predicted move, before the ponder search has gone out
    EXPECT_TRUE(t.wire.Take().isEmpty());
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Thinking);
    t.Engine("readyok");
    EXPECT_EQ(t.wire.Take(), Lines({"fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/"
                                    "RNBAKABNR w - - 0 1 moves h2e2 h9g7 h0g2",
                                    "go ponder depth 8", "ponderhit"}));
    t.Engine("bestmove i9h9");
    EXPECT_EQ(t.game.Position().m_MoveList.back().CoordText, "i9h9");
}

TEST_F(GameControllerTest, SwitchingSidesWhilePonderingDiscardsThePonderedAnswer) {
    PonderedReply();
    t.game.actAiRedExecute(); // the engine now plays Red, which is to move
    EXPECT_EQ(t.wire.Take(), Lines({"stop"}));
    t.Engine("bestmove h0g2");
    EXPECT_EQ(t.game.Position().LastIndex(), 2) << "nothing played";
    EXPECT_EQ(t.wire.Take(), Lines({"fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/"
                                    "RNBAKABNR w - - 0 1 moves h2e2 h9g7",
                                    "go depth 8"}));
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Thinking);
}

TEST_F(GameControllerTest, TakeBackTwiceWhilePonderingDiscardsOnlyOneAnswer) {
    PonderedReply();
    t.Click("h0g2");
    t.Engine("bestmove i9h9 ponder i0h0");
    t.wire.Take();
    ASSERT_EQ(t.game.ThinkState(), TThinkState::Pondering);
    ASSERT_TRUE(t.game.Commands().Rollback);
    t.game.actRollbackExecute();
    t.game.actRollbackExecute();
    EXPECT_EQ(t.wire.Take(), Lines({"stop"}));
    EXPECT_EQ(t.game.Position().m_CurIndex, 0);
    EXPECT_EQ(t.game.IgnoreTimes(), 1);
    t.Engine("bestmove i0h0");
    EXPECT_EQ(t.game.IgnoreTimes(), 0);
    // The search started after the second take-back replaced the first and now goes out.
    EXPECT_EQ(t.wire.Take(), Lines({kStartPosition.toLatin1().constData(), "go infinite"}));
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Pondering);
    EXPECT_FALSE(t.game.Commands().Rollback);
}

// A take-back keeps the moves it took back: stepping forward replays them (the user's move
// and the engine's reply) until a new move replaces them.
TEST_F(GameControllerTest, TakenBackMovesCanBeReplayedUntilANewMoveIsPlayed) {
    EngineBlackAfterCentralCannon();
    t.Engine("bestmove h9g7");
    t.Click("h0g2");
    t.Engine("bestmove i9h9");
    t.wire.Take();
    ASSERT_EQ(t.game.Position().LastIndex(), 4);
    EXPECT_FALSE(t.game.Commands().NextMove);

    t.game.actRollbackExecute();
    EXPECT_EQ(t.game.Position().m_CurIndex, 2);
    EXPECT_EQ(t.game.Position().LastIndex(), 4);
    EXPECT_EQ(t.game.Position().GetFen(), t.game.Position().GetFenAt(2));
    ASSERT_TRUE(t.game.Commands().NextMove);
    EXPECT_FALSE(t.game.Commands().GotoMove) << "no free browsing while the engine plays";
    ASSERT_TRUE(t.game.GoToPly(3));
    EXPECT_EQ(t.game.Position().m_CurIndex, 4) << "the engine's reply comes back with it";
    EXPECT_EQ(t.game.MoverSide(), tcc::kRed);
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Idle);
    EXPECT_TRUE(t.wire.Take().isEmpty()) << "the user is to move: no search";
    EXPECT_FALSE(t.game.Commands().NextMove);

    t.game.actRollbackExecute();
    t.Click("b0c2");
    EXPECT_EQ(t.game.Position().LastIndex(), 3) << "a new move drops the moves taken back";
    EXPECT_EQ(t.game.Position().m_MoveList[3].CoordText, "b0c2");
    EXPECT_FALSE(t.game.Commands().NextMove);
}

TEST_F(GameControllerTest, MoveNowInAnalysisPlaysTheMoveAndAnalysisGoesOn) {
    t.game.actAnalyzeModeExecute();
    EXPECT_EQ(t.wire.Take(), Lines({kStartPosition.toLatin1().constData(), "go infinite"}));
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Analysing);
    ASSERT_TRUE(t.game.Commands().AiStop);
    t.game.actAiStopExecute();
    t.game.actAiStopExecute();
    EXPECT_EQ(t.wire.Take(), Lines({"stop"}));
    t.Engine("bestmove b2e2");
    EXPECT_EQ(t.game.Position().m_MoveList.back().CoordText, "b2e2");
    EXPECT_EQ(t.wire.Take(), Lines({"fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/"
                                    "RNBAKABNR w - - 0 1 moves b2e2",
                                    "go infinite"}));
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Analysing);
}

TEST_F(GameControllerTest, InvalidAnswersAreReportedAndTheGameStays) {
    EngineBlackAfterCentralCannon();
    QSignalSpy errors(&t.game, &TGameController::ErrorRaised);
    for (const char* line : {"bestmove (none)", "bestmove a", "bestmove e0e5"}) {
        t.driver.StartSearch(QStringLiteral("fen x"), QStringLiteral("go depth 1"));
        t.Engine(line);
    }
    ASSERT_EQ(errors.size(), 3);
    EXPECT_EQ(errors[0][0].toString(),
              QStringLiteral("引擎送来的着法不合法.(bestmove (none))"));
    EXPECT_EQ(errors[1][0].toString(), QStringLiteral("引擎送来的着法不合法.(bestmove a)"));
    EXPECT_EQ(t.game.Position().LastIndex(), 1);
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Thinking);
}

TEST_F(GameControllerTest, APonderPartThatNamesNoMoveGivesNoPonderMove) {
    const std::pair<const char*, QStringList> cases[] = {
        {"bestmove h9g7 ponder h0g2",
         Lines({"fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1 moves "
                "h2e2 h9g7 h0g2",
                "go ponder depth 8"})},
        {"bestmove h9g7 ponder h0",
         Lines({"fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1 moves "
                "h2e2 h9g7",
                "go infinite"})},
        {"bestmove h9g7 ponder h０g2", // a full-width digit
         Lines({"fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1 moves "
                "h2e2 h9g7",
                "go infinite"})},
    };
    for (const auto& [answer, search] : cases) {
        TScriptedGame game;
        game.game.actAiBlackExecute();
        game.Click("h2e2");
        game.game.SetPonder(true);
        game.wire.Take();
        game.Engine(answer); // the ponder option goes out with its "isready" first
        game.Engine("readyok");
        EXPECT_EQ(game.wire.Take().mid(2), search) << answer;
        EXPECT_EQ(game.game.Position().m_MoveList.back().CoordText, "h9g7") << answer;
    }
}

TEST_F(GameControllerTest, GameEndAtTheEndOfTheHistory) {
    ASSERT_TRUE(t.game.NewGameFromFen(QStringLiteral("3k5/9/9/9/9/9/9/9/r8/r3K4 w"), false));
    EXPECT_EQ(t.game.StatusText(), QStringLiteral("红方被将死，黑胜"));
    EXPECT_FALSE(t.game.ClockRunning());
    // Black mated by a rook on its back rank.
    ASSERT_TRUE(t.game.NewGameFromFen(QStringLiteral("3k5/1R7/R8/9/9/9/9/9/9/4K4 w"), false));
    t.Engine("readyok");
    t.game.actAiBlackExecute();
    t.wire.Take();
    t.Click("a7a9");
    EXPECT_EQ(t.game.StatusText(), QStringLiteral("黑方被将死，红胜"));
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Idle);
    EXPECT_TRUE(t.wire.Take().isEmpty()) << "no search in a finished game";
}

TEST_F(GameControllerTest, MateWhileTheEnginePondersStopsThePonderSearch) {
    // Black's pawn move is its only one; then Red mates with the rook.
    t.game.SetPonder(true);
    ASSERT_TRUE(t.game.NewGameFromFen(QStringLiteral("3k5/1R7/R8/8p/9/9/9/9/9/4K4 b"), false));
    t.Engine("readyok"); // the new game's, then the ponder option's
    t.Engine("readyok");
    t.game.actAiBlackExecute();
    t.Engine("bestmove i6i5 ponder e0f0");
    ASSERT_EQ(t.game.ThinkState(), TThinkState::Pondering);
    t.wire.Take();
    t.Click("a7a9");
    ASSERT_EQ(t.game.StatusText(), QStringLiteral("黑方被将死，红胜"));
    EXPECT_EQ(t.wire.Take(), Lines({"stop"}));
    EXPECT_EQ(t.game.IgnoreTimes(), 1);
    t.Engine("bestmove d9e9");
    EXPECT_EQ(t.game.IgnoreTimes(), 0);
    EXPECT_TRUE(t.wire.Take().isEmpty());
    EXPECT_EQ(t.game.Position().LastIndex(), 2);
}

TEST_F(GameControllerTest, TheEngineMatingKeepsTheResultInTheStatusBar) {
    // Red to move mates with the rook; the engine plays Red.
    ASSERT_TRUE(t.game.NewGameFromFen(QStringLiteral("3k5/1R7/R8/9/9/9/9/9/9/4K4 w"), false));
    t.Engine("readyok");
    t.game.actAiRedExecute();
    t.wire.Take();
    t.Engine(Lines({"info depth 9 time 10 currmovenumber 1 totalmovenumber 20 score mate 1 "
                    "currmove a7a9 nps 1000",
                    "bestmove a7a9"}));
    EXPECT_EQ(t.game.Position().LastIndex(), 1);
    EXPECT_EQ(t.game.StatusText(), QStringLiteral("黑方被将死，红胜"));
}

TEST_F(GameControllerTest, UnreadableFenChangesNothing) {
    t.Click("h2e2");
    for (const char* fen : {"not a position",
                            // Red could take the king; engines fail on such positions.
                            "4k4/9/9/9/9/9/9/9/9/4K4 w", "3k5/9/9/9/9/9/9/9/4r4/4K4 b",
                            // No game brings a king, an advisor or a bishop there.
                            "9/6AK1/9/9/9/9/9/9/9/9 w", "B2k5/9/9/9/9/9/9/9/9/4K4 w"}) {
        EXPECT_FALSE(t.game.NewGameFromFen(QString::fromLatin1(fen), false)) << fen;
        EXPECT_EQ(t.game.Position().LastIndex(), 1) << fen;
        EXPECT_TRUE(t.wire.Take().isEmpty()) << fen;
    }
}

TEST_F(GameControllerTest, BoardClicks) {
    QSignalSpy selection(&t.game, &TGameController::SelectionChanged);
    t.Click("e5e3"); // an empty square, then a Red pawn
    EXPECT_EQ(t.game.SelectedSquare(), 16 * 9 + 7);
    t.game.ccBoardSelectSquare(16 * 9 + 8); // an illegal target keeps the selection
    EXPECT_EQ(t.game.SelectedSquare(), 16 * 9 + 7);
    EXPECT_EQ(selection.size(), 1);
    t.Click("b2b9"); // the cannon takes the knight over the screen
    EXPECT_EQ(t.game.Position().LastIndex(), 1);
    EXPECT_NE(t.game.Position().m_MoveList[1].Captured, 0u);
    // Black to move: a Red piece cannot be picked.
    t.game.ccBoardSelectSquare(16 * 12 + 3);
    EXPECT_EQ(t.game.SelectedSquare(), 0);
}

TEST_F(GameControllerTest, BoardTakesNoClicksWhileTheEngineThinks) {
    EngineBlackAfterCentralCannon();
    EXPECT_FALSE(t.game.Commands().Board);
    t.Click("b7e7");
    EXPECT_EQ(t.game.Position().LastIndex(), 1);
}

TEST_F(GameControllerTest, ForcedMoveStopsOnceAndTheAnswerIsPlayed) {
    t.level.TimeOut = 5;
    EngineBlackAfterCentralCannon();
    EXPECT_TRUE(t.game.OutTimerRunning());
    t.game.OutTimerTimer();
    t.game.OutTimerTimer();
    EXPECT_EQ(t.wire.Take(), Lines({"stop"}));
    t.Engine("bestmove b9c7");
    EXPECT_EQ(t.game.Position().LastIndex(), 2);
    EXPECT_FALSE(t.game.OutTimerRunning());
}

TEST_F(GameControllerTest, NoTimeOutNeverForcesAMove) {
    EngineBlackAfterCentralCannon();
    EXPECT_FALSE(t.game.OutTimerRunning());
    t.game.actAiStopExecute(); // the user's move-now still works
    EXPECT_EQ(t.wire.Take(), Lines({"stop"}));
}

TEST_F(GameControllerTest, ClocksUnderGameTime) {
    t.level.Kind = TEngineLevel::TimePerGame;
    t.level.GameTime = 5;
    t.level.Increment = 2;
    t.level.OperatingTime = 1;
    t.level.Byoyomi = 30;
    t.level.UpdateByoyomiThreshold();
    t.game.actFileNewExecute();
    t.Engine("readyok");
    t.game.actAiBlackExecute();
    t.wire.Take();
    ASSERT_TRUE(t.game.ClockRunning());
    t.ticks.Advance(1000);
    t.game.TimerTimer();
    EXPECT_EQ(t.game.Clocks().Side(0).Remaining, 299000);
    t.ticks.Advance(3000);
    t.Click("h2e2");
    EXPECT_EQ(t.game.Clocks().Side(0).Remaining, 297000);
    EXPECT_EQ(t.game.Clocks().Side(0).ThisMove, 4000);
    EXPECT_EQ(t.wire.Take().value(1),
              QStringLiteral("go wtime 296000 winc 30 btime 299000 binc 30"));
    t.ticks.Advance(2500);
    t.Engine("bestmove h9g7");
    EXPECT_EQ(t.game.Clocks().Side(1).Remaining, 300000 - 2500 + 1000);
}

TEST_F(GameControllerTest, LevelChangeResetsClocksOnlyWhenItMust) {
    t.Click("h2e2");
    t.ticks.Advance(2000);
    t.Click("h9g7");
    const TEngineLevel previous = t.level;
    t.level.Depth = 12;
    t.game.LevelChanged(previous);
    EXPECT_EQ(t.game.Clocks().Side(1).Used, 2000);
    const TEngineLevel depthLevel = t.level;
    t.level.Kind = TEngineLevel::TimePerGame;
    t.game.LevelChanged(depthLevel);
    EXPECT_EQ(t.game.Clocks().Side(1).Used, 0);
    EXPECT_EQ(t.game.Clocks().Side(1).Remaining, 12 * 60000);
}

TEST_F(GameControllerTest, DemonstrationPlaysBothSidesUntilStopped) {
    EXPECT_TRUE(t.game.Commands().Demo);
    t.game.SetDemo(true);
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Demonstrating);
    EXPECT_EQ(t.wire.Take(), Lines({kStartPosition.toLatin1().constData(), "go depth 8"}));
    t.Engine("bestmove h2e2");
    EXPECT_EQ(t.wire.Take().value(1), QStringLiteral("go depth 8"));
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Demonstrating);
    EXPECT_FALSE(t.game.Commands().FirstMove) << "no navigation during a demonstration";
    t.game.SetDemo(false);
    EXPECT_EQ(t.wire.Take(), Lines({"stop"}));
    t.Engine("bestmove h9g7");
    EXPECT_EQ(t.game.Position().LastIndex(), 1);
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Idle);
}

TEST_F(GameControllerTest, EachSearchOfADemonstrationGetsTheWholeTimeOut) {
    t.level.TimeOut = 10;
    t.game.SetDemo(true);
    t.wire.Take();
    QThread::msleep(1000);
    ASSERT_LE(t.game.OutTimerRemaining(), 9000);
    t.Engine("bestmove h2e2"); // the next search, for Black
    ASSERT_EQ(t.wire.Take().value(1), QStringLiteral("go depth 8"));
    EXPECT_GT(t.game.OutTimerRemaining(), 9500);
}

TEST_F(GameControllerTest, LostEngineLeavesTheGameAndReleasesTheModes) {
    EngineBlackAfterCentralCannon();
    t.game.actAiStopExecute(); // a stop sent, then the engine dies before its answer
    t.wire.Take();
    t.game.EngineLost();
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Idle);
    EXPECT_EQ(t.game.Position().LastIndex(), 1) << "the game stays as it was";
    EXPECT_FALSE(t.game.ClockRunning());
    EXPECT_EQ(t.game.EngineSide(), -1);
    EXPECT_FALSE(t.game.AiBlackDown());
    EXPECT_EQ(t.game.StatusText(), QStringLiteral("未加载引擎"));
    const TGameCommands commands = t.game.Commands();
    EXPECT_FALSE(commands.AiRed || commands.AiBlack || commands.AnalyzeMode || commands.AiStop ||
                 commands.Demo);

    // The engine's move is the user's now; nothing waits for an engine.
    t.game.actAiBlackExecute(); // a disabled command that reaches the controller anyway
    t.Click("h9g7");
    EXPECT_EQ(t.game.Position().LastIndex(), 2);
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Idle);
    EXPECT_FALSE(t.game.Commands().AiStop);
    EXPECT_TRUE(t.wire.Take().isEmpty());
}

TEST_F(GameControllerTest, StartingEngineGetsThePonderOptionAndTheModesOnceReady) {
    t.game.SetPonder(true);
    t.Engine("readyok");
    t.wire.Take();
    t.driver.Reset(); // a fresh engine process, whose handshake reaches the driver afterwards
    t.game.EngineStarting();
    EXPECT_EQ(t.game.EngineState(), TEngineState::Starting);
    EXPECT_EQ(t.game.StatusText(), QStringLiteral("正在启动引擎..."));
    EXPECT_FALSE(t.game.Commands().AiBlack);
    t.Click("h2e2"); // the board is open while the engine starts
    EXPECT_EQ(t.game.Position().LastIndex(), 1);

    t.game.EngineReady();
    EXPECT_EQ(t.game.StatusText(), QString());
    EXPECT_TRUE(t.game.Commands().AiBlack);
    EXPECT_TRUE(t.wire.Take().isEmpty()) << "nothing but the handshake before \"uciok\"";
    t.Engine("uciok");
    EXPECT_EQ(t.wire.Take(), Lines({"setoption name Ponder value true", "isready"}));
    t.Engine("readyok");
    t.game.actAiBlackExecute();
    EXPECT_EQ(t.wire.Take(), Lines({"fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/"
                                    "RNBAKABNR w - - 0 1 moves h2e2",
                                    "go depth 8"}));
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Thinking);
    t.Engine("bestmove h9g7");
    EXPECT_EQ(t.game.Position().LastIndex(), 2);
}

class FixedBook : public IGameBook {
public:
    int OwnBookPick(const TccPosition& position) override {
        return position.m_Side == 1 ? (16 * 3 + 10) * 256 + (16 * 5 + 9) : 0; // h9g7
    }
};

TEST_F(GameControllerTest, OwnBookMoveIsPlayedFromTheEventLoop) {
    FixedBook book;
    t.game.SetBook(&book);
    t.game.SetOwnBook(true);
    t.game.actAiBlackExecute();
    t.Click("h2e2");
    EXPECT_EQ(t.game.Position().LastIndex(), 1) << "not inside the turn logic";
    EXPECT_TRUE(t.wire.Take().isEmpty()) << "no search when the book answers";
    QCoreApplication::processEvents();
    EXPECT_EQ(t.game.Position().LastIndex(), 2);
    EXPECT_EQ(t.game.Position().m_MoveList[2].CoordText, "h9g7");
    EXPECT_EQ(t.game.StatusText(), QStringLiteral("开局库着法: 马８进７"));
    t.Click("b0c2"); // the user's next move: the mark goes
    EXPECT_EQ(t.game.StatusText(), QString());
}

TEST_F(GameControllerTest, StaleBookMoveIsDropped) {
    FixedBook book;
    t.game.SetBook(&book);
    t.game.SetOwnBook(true);
    t.game.actAiBlackExecute();
    t.Click("h2e2");
    t.game.actFileNewExecute(); // before the posted book move arrives
    QCoreApplication::processEvents();
    EXPECT_EQ(t.game.Position().LastIndex(), 0);
}

TEST_F(GameControllerTest, PvLinesAndStatusFromTheEngine) {
    QSignalSpy lines(&t.game, &TGameController::PvLineAdded);
    EngineBlackAfterCentralCannon();
    t.Engine(Lines({"info depth 7 time 3050 currmovenumber 12 totalmovenumber 40 score 18 "
                    "currmove h9g7 nps 1234567",
                    "info depth 7 score 18 time 3050 pv h9g7"}));
    ASSERT_EQ(lines.size(), 1);
    const auto line = lines[0][0].value<TPvLine>();
    EXPECT_EQ(line.Score, QStringLiteral("-18")) << "scores are from Red's side";
    EXPECT_EQ(line.PvText, QStringLiteral("马８进７ "));
    EXPECT_EQ(t.game.StatusText(), QStringLiteral("7 3.05 12/40 -18 马８进７ 1234K"));
}

} // namespace

namespace {

// A game followed in an outside window: taken over whole, with the engine on one side.
TEST_F(GameControllerTest, GameTakenOverFromTheLinkPlaysItsOpponentMovesAndEnds) {
    t.Click("h2e2");
    t.ticks.Advance(3000);
    t.Click("h9g7");
    const TGameClocks before = t.game.Clocks();
    ASSERT_GT(before.Side(1).Used, 0);
    TccPosition linked;
    ASSERT_TRUE(linked.SetFen("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b"));
    ASSERT_TRUE(linked.RecordMove(tcc::MoveCode(0x5a, 0x57))); // h7e7, Black moving first
    // Engine plays Red; Red is to move after Black's first move, so it searches at once, with
    // no new game and the clocks kept.
    t.game.TakeOverGame(linked, 0, false, false);
    EXPECT_TRUE(t.game.AiRedDown());
    EXPECT_FALSE(t.game.AiBlackDown());
    EXPECT_EQ(t.game.EngineSide(), 0);
    EXPECT_EQ(t.game.Position().GetFen(), linked.GetFen());
    EXPECT_EQ(t.game.Clocks().Side(1).Used, before.Side(1).Used);
    QStringList sent = t.wire.Take();
    EXPECT_FALSE(sent.contains(QStringLiteral("ucinewgame")));
    EXPECT_TRUE(sent.value(sent.size() - 1).startsWith(QStringLiteral("go ")));
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Thinking);

    // An opponent move is only played when it is the opponent's turn and legal.
    EXPECT_FALSE(t.game.PlayOpponentMove(0x3a, 0x59)) << "Red to move: not Black's move";
    t.Engine("bestmove h2e2");
    ASSERT_EQ(t.game.Position().LastIndex(), 2);
    t.wire.Take();
    EXPECT_FALSE(t.game.PlayOpponentMove(0x33, 0x35)) << "a rook cannot jump its knight";
    EXPECT_EQ(t.game.Position().LastIndex(), 2);
    EXPECT_TRUE(t.game.PlayOpponentMove(0x3a, 0x59)); // h9g7
    EXPECT_EQ(t.game.Position().LastIndex(), 3);
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Thinking) << "the engine answers";

    // The link ends during the search: it is stopped and its answer discarded.
    t.wire.Take();
    t.game.LinkEnded();
    EXPECT_EQ(t.wire.Take(), Lines({"stop"}));
    EXPECT_EQ(t.game.EngineSide(), -1);
    EXPECT_FALSE(t.game.AiRedDown());
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Idle);
    EXPECT_FALSE(t.game.ClockRunning());
    t.Engine("bestmove b0c2");
    EXPECT_EQ(t.game.Position().LastIndex(), 3);

    // A new game from the link resets the clocks and tells the engine.
    t.game.TakeOverGame(linked, 2, true, true);
    EXPECT_TRUE(t.game.AnalyzeDown());
    EXPECT_EQ(t.game.Clocks().Side(1).Used, 0);
    sent = t.wire.Take();
    EXPECT_EQ(sent.mid(0, 2), Lines({"ucinewgame", "isready"}));
}

} // namespace

namespace {

// The link may take its game over before the engine answers at start-up: the engine's side
// stays and its search goes out once the engine is ready; without an engine there is no side.
TEST_F(GameControllerTest, GameTakenOverWhileTheEngineStartsIsPlayedOnceItAnswers) {
    t.Engine("readyok");
    t.wire.Take();
    t.driver.Reset();
    t.game.EngineStarting();
    t.wire.Take();
    TccPosition linked;
    ASSERT_TRUE(linked.SetFen(TccPosition::kStartFen));
    t.game.TakeOverGame(linked, 0, true, true);
    EXPECT_TRUE(t.game.AiRedDown());
    EXPECT_EQ(t.game.EngineSide(), 0);
    t.game.EngineReady();
    t.Engine("uciok");
    t.Engine("readyok");
    t.Engine("readyok");
    const QStringList sent = t.wire.Take();
    EXPECT_TRUE(sent.contains(QStringLiteral("go depth 8")))
        << sent.join(QLatin1Char('|')).toStdString();

    t.game.EngineLost();
    t.game.TakeOverGame(linked, 1, false, false);
    EXPECT_EQ(t.game.EngineSide(), -1);
    EXPECT_FALSE(t.game.AiBlackDown());
}

} // namespace

namespace {

// What the record hears: the games replaced and the results rewritten.
struct TRecordSpy : IGameRecord {
    void GameRewritten(const TccPosition& position, const TMoveTree&) override {
        results << position.m_Result;
    }
    void GameReplacing(const TccPosition& previous) override {
        replaced << QString::fromStdString(previous.GetFen()) + u' ' +
                        QString::number(previous.LastIndex());
    }
    QStringList replaced;
    QList<std::string> results;
};

// Every new game hands the old one to the record first and starts with no names or result;
// the board link taking over its own game again replaces nothing.
TEST_F(GameControllerTest, ANewGameReplacesTheOldOneWithEmptyGameInformation) {
    TRecordSpy record;
    t.game.SetRecord(&record);
    t.Click("h2e2");
    t.game.EditGameInfo([](TccPosition& game) {
        game.m_Red = "甲";
        game.m_Result = "1-0";
    });
    const QString played = QString::fromStdString(t.game.Position().GetFen()) + QStringLiteral(" 1");
    ASSERT_TRUE(t.game.NewGameFromFen(QStringLiteral("3k5/9/9/9/9/9/4P4/9/9/4K4 b"), false));
    EXPECT_EQ(record.replaced, QStringList{played});
    EXPECT_EQ(t.game.Position().m_Red, "");
    EXPECT_EQ(t.game.Position().m_Result, "*");

    t.game.actFileNewExecute();
    TccPosition linked = t.game.Position();
    linked.m_Red = "乙";
    t.game.TakeOverGame(linked, -1, false, false);
    EXPECT_EQ(record.replaced.size(), 2) << "the link's own game again";
    t.game.TakeOverGame(linked, -1, true, true);
    EXPECT_EQ(record.replaced.size(), 3) << "the link's new game";
    EXPECT_EQ(t.game.Position().m_Red, "乙") << "a taken-over game keeps its information";
    t.game.LoadGame(linked);
    EXPECT_EQ(record.replaced.size(), 4);
    t.game.SetRecord(nullptr);
}

// At mate the side that cannot move loses: the result is set and the record rewritten with it.
TEST_F(GameControllerTest, MateSetsTheResultInTheGameAndTheRecord) {
    TRecordSpy record;
    t.game.SetRecord(&record);
    struct TCase {
        const char* Fen;
        const char* Mate; // Red's mating move, or "" when the position is already mate
        std::string Result;
    };
    const TCase cases[] = {
        {"3k5/1R7/R8/9/9/9/9/9/9/4K4 w", "a7a9", "1-0"},
        {"3k5/9/9/9/9/9/9/9/r8/r3K4 w", "", "0-1"},
    };
    for (const TCase& c : cases) {
        ASSERT_TRUE(t.game.NewGameFromFen(QString::fromLatin1(c.Fen), false));
        if (*c.Mate != 0)
            t.Click(c.Mate);
        EXPECT_EQ(t.game.Position().m_Result, c.Result) << c.Fen;
        ASSERT_FALSE(record.results.isEmpty());
        EXPECT_EQ(record.results.back(), c.Result) << c.Fen;
    }
    t.game.SetRecord(nullptr);
}

} // namespace
