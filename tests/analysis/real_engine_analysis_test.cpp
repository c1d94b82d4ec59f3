#include "analysis/analysis_record.h"
#include "analysis/analysis_session.h"
#include "records/record_loader.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

QString FairyStockfish() {
    const QString found = QStandardPaths::findExecutable(QStringLiteral("fairy-stockfish"));
    if (!found.isEmpty())
        return found;
    return QStandardPaths::findExecutable(QStringLiteral("fairy-stockfish"),
                                          {QStringLiteral("/usr/games")});
}

QString Fixture(const char* name) {
    return QStringLiteral(TESSALY_SOURCE_DIR "/tests/analysis/games/") + QString::fromLatin1(name);
}

// Analyses a fixture game at depth 10 over two processes.
std::unique_ptr<TAnalysisSession> Analyse(const char* name) {
    TccPosition game;
    const TRecordLoad load = LoadPgnFile(Fixture(name), game);
    EXPECT_TRUE(load.Ok) << load.Error.toStdString();
    auto session = std::make_unique<TAnalysisSession>(game, MainLineTree(game));
    TAnalysisEngine engine;
    engine.Program = FairyStockfish();
    engine.HashMb = 16;
    QSignalSpy finished(session.get(), &TAnalysisSession::Finished);
    session->Start(engine, {10, 0}, {}, 2);
    EXPECT_TRUE(finished.wait(120000));
    return session;
}

} // namespace

// A rook left to the opponent's cannon in a real master game is a blunder with a better line,
// and the masters' own moves hold no blunder at that depth.
TEST(RealEngineAnalysis, FindsTheRookGivenAwayAndNoBlunderOfTheMasters) {
    if (FairyStockfish().isEmpty())
        GTEST_SKIP() << "fairy-stockfish is not installed";

    const auto blunder = Analyse("rook_blunder.pgn");
    const TGameJudgement& judged = blunder->Judgement();
    ASSERT_EQ(judged.Moves.size(), 11u);
    const TMoveJudgement& rook = judged.Moves[10];
    ASSERT_TRUE(rook.Judged);
    EXPECT_EQ(rook.Class, TMoveClass::Blunder) << rook.Loss;
    EXPECT_FALSE(rook.BetterLine.empty());
    EXPECT_EQ(judged.Sides[0].Blunders, 1);
    // In the record: "??" on the move, the better line as a variation beside it.
    const std::vector<TMoveNode*> line = const_cast<TMoveTree&>(blunder->Tree()).MainLine();
    ASSERT_EQ(line.size(), 12u);
    EXPECT_EQ(line[11]->Nags, (std::vector<uint8_t>{4}));
    EXPECT_TRUE(line[11]->Comment.rfind("[%eval -", 0) == 0) << line[11]->Comment;
    ASSERT_EQ(line[10]->Children.size(), 2u);
    EXPECT_EQ(line[10]->Children[1]->Move, rook.BetterLine.front());

    const auto master = Analyse("master_draw.pgn");
    ASSERT_EQ(master->Judgement().Moves.size(), 46u);
    for (const TMoveJudgement& move : master->Judgement().Moves) {
        EXPECT_TRUE(move.Judged) << move.Ply;
        EXPECT_NE(move.Class, TMoveClass::Blunder) << "ply " << move.Ply << " loss " << move.Loss;
    }
    EXPECT_EQ(master->Restarts(), 0);
}
