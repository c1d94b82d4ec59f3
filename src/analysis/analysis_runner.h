#pragma once

#include "analysis/game_analysis.h"
#include "analysis/search_info.h"
#include "engine/engine_options.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

class CEngine;

// The engine program every analysing process runs, and how.
struct TAnalysisEngine {
    QString Program;
    QStringList Arguments;
    QString WorkingFolder;
    TEngineProtocol Protocol = TEngineProtocol::Auto;
    TEnginePriority Priority = TEnginePriority::Normal;
    int HashMb = 0; // each process's own hash; 0 keeps the engine's default
    bool LogEnabled = false;
};

// How long each position is searched: to a depth, or for a time.
struct TAnalysisLimit {
    int Depth = 0;
    int MoveTimeMs = 0;
    QString GoCommand() const;
};

// Analyses positions in parallel over several engine processes. Each process searches one
// position at a time, from a cleared hash, with a single thread and two lines where the engine
// offers them; the next free process takes the next position. A process that dies is started
// again and its position tried once more; a position that fails twice is given up. Lives on the
// main thread.
class TAnalysisRunner : public QObject {
    Q_OBJECT

public:
    TAnalysisRunner(TAnalysisEngine engine, TAnalysisLimit limit, int processes,
                    QObject* parent = nullptr);
    ~TAnalysisRunner() override;

    // Analyses the positions of `texts` (engine position texts) whose indexes `positions` lists,
    // in that order. Finished follows once each is done or given up, or when none of the
    // engines could start (Failed first).
    void Start(std::vector<std::string> texts, const std::vector<int>& positions);
    // Ends every search; what was done is kept, the rest is left undone. Finished follows.
    void Stop();
    bool IsRunning() const { return FRunning; }
    int Processes() const { return FProcesses; }
    int Restarts() const { return FRestarts; }

Q_SIGNALS:
    void PositionStarted(int index);
    void PositionDone(int index, const TPositionEval& eval);
    void PositionFailed(int index);
    // No engine could be started: "加载引擎失败!" with the program and the reason.
    void Failed(const QString& message);
    void Finished(bool stopped);

private:
    struct TJob {
        int Index = 0;
        bool Retried = false;
    };
    struct TWorker {
        std::unique_ptr<CEngine> Engine;
        TJob Job;
        bool Busy = false;
        bool Dead = false;
        int Deaths = 0; // in a row, without a position done in between
        TSearchInfo Info;
    };

    void Launch(TWorker& worker);
    void Started(TWorker& worker);
    void StartFailed(TWorker& worker, const QString& reason);
    void Output(TWorker& worker, const QStringList& lines);
    void Died(TWorker& worker);
    void Next(TWorker& worker);
    void FinishIfIdle();
    void Finish(bool stopped);

    TAnalysisEngine FEngine;
    TAnalysisLimit FLimit;
    int FProcesses = 1;
    std::vector<std::string> FTexts;
    std::deque<TJob> FQueue;
    std::vector<std::unique_ptr<TWorker>> FWorkers;
    QString FLastError;
    int FRestarts = 0;
    bool FRunning = false;
};
