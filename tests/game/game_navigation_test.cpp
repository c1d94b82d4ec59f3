#include "scripted_engine.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// What the controller tells the record about the game.
struct TRecordLog : IGameRecord {
    void MoveAppended(const TccPosition& position, const TMoveTree&, const THistoryMove&) override {
        log << QStringLiteral("append %1").arg(position.m_CurIndex);
    }
    void GameRewritten(const TccPosition& position, const TMoveTree&) override {
        log << QStringLiteral("rewrite %1").arg(position.LastIndex());
    }
    QStringList log;
};

class GameNavigationTest : public ::testing::Test {
protected:
    void SetUp() override { t.game.SetRecord(&record); }
    // Four moves by hand, nobody's engine playing.
    void FourMoves() {
        for (const char* move : {"h2e2", "h9g7", "h0g2", "i9h9"})
            t.Click(move);
        ASSERT_EQ(t.game.Position().LastIndex(), 4);
        record.log.clear();
    }

    TScriptedGame t;
    TRecordLog record;
};

TEST_F(GameNavigationTest, GoingToAPlyShowsItWithoutChangingTheGame) {
    FourMoves();
    QSignalSpy boards(&t.game, &TGameController::BoardChanged);
    ASSERT_TRUE(t.game.GoToPly(1));
    const TccPosition& position = t.game.Position();
    EXPECT_EQ(position.m_CurIndex, 1);
    EXPECT_EQ(position.LastIndex(), 4);
    EXPECT_EQ(position.GetFen(), position.GetFenAt(1));
    EXPECT_EQ(t.game.MoverSide(), tcc::kBlack);
    ASSERT_EQ(boards.size(), 1);
    EXPECT_EQ(boards[0][0].toInt(), position.m_MoveList[1].SrcSq);
    EXPECT_EQ(boards[0][1].toInt(), position.m_MoveList[1].DstSq);
    EXPECT_TRUE(record.log.isEmpty()) << "navigation writes nothing";
    EXPECT_EQ(t.game.Commands().GotoMoveCaption, QStringLiteral("001/004"));

    ASSERT_TRUE(t.game.GoToPly(0));
    EXPECT_EQ(boards.last()[0].toInt(), 0) << "entry 0 marks no move";
    EXPECT_FALSE(t.game.GoToPly(0)) << "already there";
    EXPECT_FALSE(t.game.GoToPly(5));
    EXPECT_FALSE(t.game.GoToPly(-1));
    EXPECT_TRUE(t.wire.Take().isEmpty());
}

TEST_F(GameNavigationTest, AMoveFromAnEarlierPlyCutsTheLaterMoves) {
    FourMoves();
    ASSERT_TRUE(t.game.GoToPly(2));
    t.Click("b0c2");
    EXPECT_EQ(t.game.Position().LastIndex(), 3);
    EXPECT_EQ(t.game.Position().m_MoveList[3].CoordText, "b0c2");
    EXPECT_EQ(record.log, QStringList{QStringLiteral("rewrite 3")});
}

// Browsing a game that nobody plays against the clock stops the clock there.
TEST_F(GameNavigationTest, BrowsingStopsTheClock) {
    FourMoves();
    ASSERT_TRUE(t.game.ClockRunning()) << "two people playing at one board";
    t.ticks.Advance(1500);
    ASSERT_TRUE(t.game.GoToPly(2));
    EXPECT_FALSE(t.game.ClockRunning());
    const TGameClocks stopped = t.game.Clocks();
    EXPECT_EQ(stopped.Side(0).Used, 1500) << "the time until then counts for the side to move";
    t.ticks.Advance(5000);
    ASSERT_TRUE(t.game.GoToPly(3));
    EXPECT_FALSE(t.game.ClockRunning());
    EXPECT_EQ(t.game.Clocks().Side(0).Used, stopped.Side(0).Used);
    EXPECT_EQ(t.game.Clocks().Side(1).Used, stopped.Side(1).Used);
}

TEST_F(GameNavigationTest, NavigationIsRefusedWhileTheEngineHasASide) {
    FourMoves();
    t.game.actAiBlackExecute();
    EXPECT_FALSE(t.game.Commands().GotoMove);
    EXPECT_FALSE(t.game.GoToPly(2));
    EXPECT_EQ(t.game.Position().m_CurIndex, 4);
}

TEST_F(GameNavigationTest, AnalysisMovesOnToTheShownPosition) {
    FourMoves();
    t.game.actAnalyzeModeExecute();
    ASSERT_EQ(t.wire.Take().last(), QStringLiteral("go infinite"));
    ASSERT_TRUE(t.game.GoToPly(2));
    EXPECT_EQ(t.wire.Take(), QStringList{QStringLiteral("stop")});
    EXPECT_EQ(t.game.IgnoreTimes(), 1);
    t.Engine("bestmove b0c2");
    EXPECT_EQ(t.game.Position().LastIndex(), 4) << "the abandoned answer is not played";
    EXPECT_EQ(t.wire.Take(),
              (QStringList{QStringLiteral("fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/"
                                          "1C5C1/9/RNBAKABNR w - - 0 1 moves h2e2 h9g7"),
                           QStringLiteral("go infinite")}));
}

TEST_F(GameNavigationTest, ALoadedGameReplacesTheGameAtItsCurrentEntry) {
    TccPosition loaded;
    ASSERT_TRUE(loaded.RecordMove(tcc::MoveCode(0xAA, 0xA7))); // h2e2
    ASSERT_TRUE(loaded.RecordMove(tcc::MoveCode(0x3A, 0x59))); // h9g7
    loaded.m_Red = "张三";
    t.game.actAiBlackExecute();
    QSignalSpy boards(&t.game, &TGameController::BoardChanged);
    t.game.LoadGame(loaded);
    const TccPosition& position = t.game.Position();
    EXPECT_EQ(position.LastIndex(), 2);
    EXPECT_EQ(position.m_CurIndex, 2);
    EXPECT_EQ(position.m_Red, "张三");
    EXPECT_EQ(t.game.EngineSide(), -1);
    EXPECT_FALSE(t.game.AiBlackDown());
    EXPECT_EQ(t.game.MoverSide(), tcc::kRed);
    ASSERT_FALSE(boards.isEmpty());
    EXPECT_EQ(boards.last()[0].toInt(), 0x3A);
    EXPECT_EQ(boards.last()[1].toInt(), 0x59);
    EXPECT_EQ(record.log, QStringList{QStringLiteral("rewrite 2")});
    EXPECT_EQ(t.wire.Take(),
              (QStringList{QStringLiteral("ucinewgame"), QStringLiteral("isready")}));
    EXPECT_TRUE(t.game.Commands().PreMove);
}

TEST_F(GameNavigationTest, EditedGameInformationIsRecorded) {
    FourMoves();
    t.game.EditGameInfo([](TccPosition& position) { position.m_Black = "李四"; });
    EXPECT_EQ(t.game.Position().m_Black, "李四");
    EXPECT_EQ(t.game.Position().LastIndex(), 4);
    EXPECT_EQ(record.log, QStringList{QStringLiteral("rewrite 4")});
}

} // namespace
