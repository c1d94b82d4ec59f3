#include "engine/engine.h"
#include "engine_test_support.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kFairy = QStringLiteral("/usr/games/fairy-stockfish");
const QString kStartFen =
    QStringLiteral("fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");

// Debian's Fairy-Stockfish through the whole link, in the automatic dialect.
class RealEngineTest : public testing::Test {
protected:
    void SetUp() override {
        if (!QFileInfo(kFairy).isExecutable())
            GTEST_SKIP() << "fairy-stockfish is not installed";
        QObject::connect(&engine, &CEngine::EngineOutput,
                         [this](const QStringList& lines) { output.append(lines); });
        QObject::connect(&engine, &CEngine::LineSent,
                         [this](const QString& line) { sent.append(line); });
        ASSERT_TRUE(engine.LoadEngine(kFairy, folder.path()));
        engine.SetOption(QStringLiteral("Ponder"), QStringLiteral("false"), true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.Driver().IsFree(); }, 10000));
    }
    QString WaitBestMove() {
        const auto found = [&] {
            return !output.filter(QRegularExpression("^bestmove ")).isEmpty();
        };
        return QTest::qWaitFor(found, 30000)
                   ? output.filter(QRegularExpression("^bestmove ")).first()
                   : QString();
    }

    QTemporaryDir folder;
    CEngine engine;
    QStringList output;
    QStringList sent;
};

TEST_F(RealEngineTest, AutoChoosesTheFairyDialect) {
    EXPECT_EQ(engine.Dialect(), TEngineProtocol::Fairy);
    EXPECT_TRUE(engine.EngineName().startsWith(QStringLiteral("Fairy-Stockfish")));
    EXPECT_EQ(sent.mid(0, 4), (QStringList{"uci", "setoption name UCI_Variant value xiangqi",
                                           "setoption name Ponder value false", "isready"}));
}

TEST_F(RealEngineTest, KeepsTheOptionLinesOfTheRunningEngineOnly) {
    const QStringList first = engine.OptionLines();
    ASSERT_FALSE(first.isEmpty());
    for (const QString& line : first)
        EXPECT_TRUE(line.startsWith(QStringLiteral("option name "))) << line.toStdString();
    EXPECT_EQ(first.filter(QRegularExpression("^option name Threads type spin ")).size(), 1);
    ASSERT_TRUE(engine.LoadEngine(kFairy, folder.path()));
    EXPECT_EQ(engine.OptionLines(), first) << "a restart does not add to them";
    engine.Shutdown();
    EXPECT_TRUE(engine.OptionLines().isEmpty());
}

// Positions as the game controller sends them: the position after the last capture, then the
// moves since; some of them reach rank 9, five characters in the engine's notation.
class RealEngineSearchTest : public RealEngineTest, public testing::WithParamInterface<QString> {};

TEST_P(RealEngineSearchTest, PlaysALegalMoveInOurCoordinates) {
    const QString position = GetParam();
    engine.StartSearch(position, QStringLiteral("go depth 6"));
    const QString bestMove = WaitBestMove();
    EXPECT_TRUE(IsLegalBestMove(position, bestMove)) << bestMove.toStdString();
    const QRegularExpression ourMoves(QStringLiteral("^([a-i][0-9][a-i][0-9] ?)+$"));
    const QStringList pvLines = output.filter(QRegularExpression(" pv "));
    ASSERT_FALSE(pvLines.isEmpty());
    for (const QString& line : pvLines) {
        EXPECT_TRUE(ourMoves.match(line.section(QStringLiteral(" pv "), 1)).hasMatch())
            << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral(" cp "))) << line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, RealEngineSearchTest,
    testing::Values(
        // After 1. h2e2 h9g7 2. e2e6 (the cannon takes the centre pawn) b9c7: Red to move. Had
        // b9c7 been lost in translation, the engine would answer with a Black move.
        QStringLiteral("fen rnbakab1r/9/1c4nc1/p1p1C1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR b - - 0 2 "
                       "moves b9c7"),
        kStartFen + QStringLiteral(" moves h2e2"),
        kStartFen + QStringLiteral(" moves h2e2 h9g7 h0g2 i9h9")));

TEST_F(RealEngineTest, StopEndsAnInfiniteSearchWithALegalMove) {
    engine.StartSearch(kStartFen, QStringLiteral("go infinite"));
    QTest::qWait(300);
    EXPECT_TRUE(engine.IsSearching());
    engine.Stop();
    EXPECT_TRUE(IsLegalBestMove(kStartFen, WaitBestMove()));
    EXPECT_FALSE(engine.IsSearching());
}

TEST_F(RealEngineTest, EvaluateUsesTheEnginesOwnCommand) {
    engine.Evaluate(
        QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"));
    EXPECT_TRUE(sent.contains(QStringLiteral("eval")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !output.filter(QRegularExpression("^Total evaluation")).isEmpty(); }, 10000));
}

} // namespace
