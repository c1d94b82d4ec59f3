#include "analysis/analysis_session.h"

#include "analysis/analysis_record.h"

#include <QTimer>

TAnalysisSession::TAnalysisSession(const TccPosition& game, TMoveTree tree, QObject* parent)
    : QObject(parent), FPosition(game), FTree(std::move(tree)), FGame(GameOfHistory(game)) {
    FEvals = ReadTreeEvals(FTree, FGame);
    FJudgement = JudgeGame(FGame, FEvals);
}

TAnalysisSession::~TAnalysisSession() = default;

bool TAnalysisSession::IsRunning() const {
    return FRunner && FRunner->IsRunning();
}

int TAnalysisSession::Restarts() const {
    return FRunner ? FRunner->Restarts() : 0;
}

void TAnalysisSession::Start(const TAnalysisEngine& engine, const TAnalysisLimit& limit,
                             const TAnalysisRange& range, int processes) {
    FRange = range;
    std::vector<int> todo;
    FSkipped = 0;
    for (const int index : PositionsOfRange(FGame, range)) {
        if (!NeedsAnalysis(FEvals[size_t(index)], limit.Depth))
            ++FSkipped;
        else if (FGame.Ended[size_t(index)])
            FEvals[size_t(index)] = EndedPositionEval(); // mate or stalemate: nothing to search
        else
            todo.push_back(index);
    }
    FTotal = int(todo.size());
    FDone = 0;
    FClock.start();
    FRunner = std::make_unique<TAnalysisRunner>(engine, limit, processes);
    connect(FRunner.get(), &TAnalysisRunner::PositionStarted, this,
            [this](int index) { FLastStarted = index; });
    connect(FRunner.get(), &TAnalysisRunner::PositionDone, this,
            [this](int index, const TPositionEval& eval) {
                FEvals[size_t(index)] = eval;
                PositionFinished();
            });
    connect(FRunner.get(), &TAnalysisRunner::PositionFailed, this,
            &TAnalysisSession::PositionFinished);
    connect(FRunner.get(), &TAnalysisRunner::Failed, this, &TAnalysisSession::Failed);
    connect(FRunner.get(), &TAnalysisRunner::Finished, this, &TAnalysisSession::RunFinished);
    FRunner->Start(FGame.PositionTexts, todo);
}

void TAnalysisSession::Stop() {
    if (FRunner)
        FRunner->Stop();
}

void TAnalysisSession::PositionFinished() {
    ++FDone;
    const qint64 elapsed = FClock.elapsed();
    const qint64 left = FDone > 0 ? elapsed * (FTotal - FDone) / FDone : 0;
    Q_EMIT Progress(FDone, FTotal, FLastStarted, left);
}

void TAnalysisSession::RunFinished(bool stopped) {
    FJudgement = JudgeGame(FGame, FEvals, FRange);
    AnnotateTree(FTree, FPosition, FGame, FEvals, FJudgement);
    Q_EMIT Finished(stopped);
}
