#pragma once

#include "analysis/analysis_runner.h"
#include "analysis/game_analysis.h"
#include "position/tcc_position.h"
#include "records/move_tree.h"

#include <QElapsedTimer>
#include <QObject>
#include <memory>

// One game's analysis from start to record: the verdicts the record already keeps are read
// first, the positions the range still needs go to the engine processes, and each run ends with
// every move judged and the record annotated, also when it was stopped. The window's dialog
// and the command line drive the same object.
class TAnalysisSession : public QObject {
    Q_OBJECT

public:
    // `tree` is the record's move tree, its main line the game's history.
    TAnalysisSession(const TccPosition& game, TMoveTree tree, QObject* parent = nullptr);
    ~TAnalysisSession() override;

    // Starts the engines on what the range still needs at the limit's depth; Finished follows,
    // at once when nothing is left to do.
    void Start(const TAnalysisEngine& engine, const TAnalysisLimit& limit,
               const TAnalysisRange& range, int processes);
    void Stop();
    bool IsRunning() const;

    const TAnalysisGame& Game() const { return FGame; }
    const std::vector<TPositionEval>& Evals() const { return FEvals; }
    const TGameJudgement& Judgement() const { return FJudgement; }
    const TMoveTree& Tree() const { return FTree; }
    int Total() const { return FTotal; }     // positions sent to the engines in this run
    int Done() const { return FDone; }       // of them, finished (done or given up)
    int Skipped() const { return FSkipped; } // needed by the range but analysed before
    int Restarts() const;
    qint64 ElapsedMs() const { return FClock.isValid() ? FClock.elapsed() : 0; }

Q_SIGNALS:
    // After each position: how many of the run's positions are finished, the ply of the position
    // an engine took up last (0: the start), and the estimated time left in milliseconds.
    void Progress(int done, int total, int ply, qint64 msLeft);
    void Failed(const QString& message);
    void Finished(bool stopped);

private:
    void PositionFinished();
    void RunFinished(bool stopped);

    TccPosition FPosition;
    TMoveTree FTree;
    TAnalysisGame FGame;
    std::vector<TPositionEval> FEvals;
    TGameJudgement FJudgement;
    TAnalysisRange FRange;
    std::unique_ptr<TAnalysisRunner> FRunner;
    QElapsedTimer FClock;
    int FTotal = 0;
    int FDone = 0;
    int FSkipped = 0;
    int FLastStarted = 0;
};
