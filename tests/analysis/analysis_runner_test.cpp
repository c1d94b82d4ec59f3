#include "analysis/analysis_runner.h"
#include "analysis/game_analysis.h"
#include "position/notation.h"
#include "position/tcc_position.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString kTestEngine = QStringLiteral(TESSALY_FIXTURE_DIR "/tessaly-test-engine");

TAnalysisGame ShortGame() {
    TccPosition game;
    game.SetFen(TccPosition::kStartFen);
    for (const char* move : {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7"})
        EXPECT_TRUE(game.RecordMove(CoordToMove(move)));
    return GameOfHistory(game);
}

std::vector<int> AllPositions(const TAnalysisGame& game) {
    return PositionsOfRange(game, {});
}

// Runs the analysis to its end and collects what it reported.
struct TRun {
    std::map<int, TPositionEval> Done;
    std::vector<int> Failed;
    QStringList Errors;
    int Finished = 0;
    bool Stopped = false;

    explicit TRun(TAnalysisRunner& runner, bool stopAfterFirst = false) {
        QObject::connect(&runner, &TAnalysisRunner::PositionDone, &runner,
                         [this, &runner, stopAfterFirst](int index, const TPositionEval& eval) {
                             Done[index] = eval;
                             if (stopAfterFirst)
                                 runner.Stop();
                         });
        QObject::connect(&runner, &TAnalysisRunner::PositionFailed, &runner,
                         [this](int index) { Failed.push_back(index); });
        QObject::connect(&runner, &TAnalysisRunner::Failed, &runner,
                         [this](const QString& message) { Errors << message; });
        QObject::connect(&runner, &TAnalysisRunner::Finished, &runner, [this](bool stopped) {
            ++Finished;
            Stopped = stopped;
        });
    }
    void Wait(TAnalysisRunner& runner) {
        QSignalSpy finished(&runner, &TAnalysisRunner::Finished);
        ASSERT_TRUE(finished.wait(20000));
    }
};

// An engine that dies in its first search and then, started again, works: a marker file says
// whether it has died already.
QString DieOnceEngine(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("die-once"));
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        QStringLiteral("#!/bin/sh\n"
                       "if [ ! -e \"%1\" ]; then : > \"%1\"; exec \"%2\" --die-in-search; fi\n"
                       "exec \"%2\"\n")
            .arg(dir.filePath(QStringLiteral("died")), kTestEngine)
            .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

TEST(AnalysisRunner, AnalysesEveryPositionOverSeveralProcesses) {
    const TAnalysisGame game = ShortGame();
    TAnalysisEngine engine;
    engine.Program = kTestEngine;
    TAnalysisRunner runner(engine, {3, 0}, 3);
    TRun run(runner);
    QSignalSpy started(&runner, &TAnalysisRunner::PositionStarted);
    runner.Start(game.PositionTexts, AllPositions(game));
    run.Wait(runner);
    EXPECT_EQ(run.Finished, 1);
    EXPECT_FALSE(run.Stopped);
    EXPECT_TRUE(run.Failed.empty());
    EXPECT_EQ(started.count(), 7);
    ASSERT_EQ(run.Done.size(), 7u);
    for (const auto& [index, eval] : run.Done) {
        EXPECT_TRUE(eval.Done);
        EXPECT_EQ(eval.Depth, 1);
        // The test engine plays the first legal move: the line is that of this position.
        ASSERT_EQ(eval.Pv.size(), 1u) << index;
        TccPosition position;
        position.SetFen(TccPosition::kStartFen);
        for (int i = 0; i < index; ++i)
            position.RecordMove(game.Moves[size_t(i)]);
        EXPECT_TRUE(position.IsLegalMove(tcc::MoveSrc(eval.Pv[0]), tcc::MoveDst(eval.Pv[0])))
            << index;
    }
    EXPECT_EQ(runner.Restarts(), 0);
}

TEST(AnalysisRunner, AnEngineThatDiesIsRestartedAndThePositionTriedAgain) {
    QTemporaryDir dir;
    const TAnalysisGame game = ShortGame();
    TAnalysisEngine engine;
    engine.Program = DieOnceEngine(dir);
    TAnalysisRunner runner(engine, {2, 0}, 1);
    TRun run(runner);
    runner.Start(game.PositionTexts, {2, 3, 4});
    run.Wait(runner);
    EXPECT_EQ(runner.Restarts(), 1);
    EXPECT_TRUE(run.Failed.empty());
    EXPECT_EQ(run.Done.size(), 3u);
    EXPECT_TRUE(run.Errors.isEmpty());
}

TEST(AnalysisRunner, APositionIsTriedTwiceAndAnEngineThatKeepsDyingIsGivenUp) {
    const TAnalysisGame game = ShortGame();
    TAnalysisEngine engine;
    engine.Program = kTestEngine;
    engine.Arguments = {QStringLiteral("--die-in-search")};
    TAnalysisRunner runner(engine, {2, 0}, 1);
    TRun run(runner);
    runner.Start(game.PositionTexts, {0, 1, 2});
    run.Wait(runner);
    EXPECT_TRUE(run.Done.empty());
    // The first position dies twice, the second once more: the third death in a row is not
    // followed by a restart, and what is left is given up.
    EXPECT_EQ(runner.Restarts(), 2);
    std::sort(run.Failed.begin(), run.Failed.end());
    EXPECT_EQ(run.Failed, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(run.Errors.size(), 1);
    EXPECT_TRUE(run.Errors[0].startsWith(QStringLiteral("加载引擎失败!")));
}

TEST(AnalysisRunner, StopKeepsWhatWasDoneAndAMissingEngineIsReported) {
    const TAnalysisGame game = ShortGame();
    TAnalysisEngine engine;
    engine.Program = kTestEngine;
    {
        TAnalysisRunner runner(engine, {0, 50}, 1);
        TRun run(runner, true);
        runner.Start(game.PositionTexts, AllPositions(game));
        run.Wait(runner);
        EXPECT_TRUE(run.Stopped);
        EXPECT_EQ(run.Done.size(), 1u);
        EXPECT_FALSE(runner.IsRunning());
    }
    engine.Program = QStringLiteral("/nonexistent/engine");
    TAnalysisRunner runner(engine, {2, 0}, 2);
    TRun run(runner);
    runner.Start(game.PositionTexts, AllPositions(game));
    run.Wait(runner);
    EXPECT_TRUE(run.Done.empty());
    EXPECT_EQ(run.Failed.size(), 7u);
    ASSERT_EQ(run.Errors.size(), 1);
    EXPECT_TRUE(run.Errors[0].startsWith(QStringLiteral("加载引擎失败! (/nonexistent/engine")));
}
