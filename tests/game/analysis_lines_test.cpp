#include "scripted_engine.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

const QString kStart =
    QStringLiteral("fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");

// Several analysis lines: the option goes out before the search that needs it, confirmed by
// "isready", a running analysis starts again, and any other search asks for one line again.
TEST(AnalysisLinesTest, MultiPvGoesOutBeforeTheSearchesThatNeedIt) {
    TScriptedGame t;
    t.wire.Take();
    t.game.SetAnalysisLines(3);
    EXPECT_TRUE(t.wire.Take().isEmpty()) << "nothing while no analysis runs";
    t.game.actAnalyzeModeExecute();
    EXPECT_EQ(t.wire.Take(),
              (QStringList{QStringLiteral("setoption name MultiPV value 3"), QStringLiteral("isready")}));
    t.Engine("readyok");
    EXPECT_EQ(t.wire.Take(), (QStringList{kStart, QStringLiteral("go infinite")}));

    // Lines of the analysis carry their number into the grid.
    QSignalSpy added(&t.game, &TGameController::PvLineAdded);
    t.Engine("info depth 5 multipv 2 score -3 pv b2e2");
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0][0].value<TPvLine>().MultiPv, 2);

    // Two lines while analysing: the analysis is stopped and started again with them.
    QSignalSpy cleared(&t.game, &TGameController::ThinkingCleared);
    t.game.SetAnalysisLines(2);
    EXPECT_EQ(t.wire.Take(), (QStringList{QStringLiteral("stop")}));
    EXPECT_EQ(cleared.size(), 1);
    t.Engine("bestmove h2e2");
    EXPECT_EQ(t.game.Position().LastIndex(), 0) << "the stopped analysis' answer is ignored";
    EXPECT_EQ(t.wire.Take(),
              (QStringList{QStringLiteral("setoption name MultiPV value 2"), QStringLiteral("isready")}));
    t.Engine("readyok");
    EXPECT_EQ(t.wire.Take(), (QStringList{kStart, QStringLiteral("go infinite")}));
    t.game.SetAnalysisLines(2);
    EXPECT_TRUE(t.wire.Take().isEmpty()) << "the same number changes nothing";

    // The engine plays a side: one line for its own move.
    t.game.actAiRedExecute();
    EXPECT_EQ(t.wire.Take(), (QStringList{QStringLiteral("stop")}));
    t.Engine("bestmove h2e2");
    EXPECT_EQ(t.wire.Take(),
              (QStringList{QStringLiteral("setoption name MultiPV value 1"), QStringLiteral("isready")}));
    t.Engine("readyok");
    EXPECT_EQ(t.wire.Take().value(1), QStringLiteral("go depth 8"));
}

TEST(AnalysisLinesTest, ARestartedEngineGetsTheOptionAgain) {
    TScriptedGame t;
    t.game.SetAnalysisLines(4);
    t.game.actAnalyzeModeExecute();
    t.Engine("readyok");
    t.wire.Take();
    // The engine is started again: it has its default of one line.
    t.driver.Reset();
    t.game.EngineStarting();
    t.Engine("uciok");
    t.game.EngineReady();
    t.wire.Take();
    t.game.actAnalyzeModeExecute();
    t.Engine("readyok"); // of the options parked for the start
    EXPECT_EQ(t.wire.Take(),
              (QStringList{QStringLiteral("setoption name MultiPV value 4"), QStringLiteral("isready")}));
}

} // namespace
