#include "analysis/analysis_runner.h"

#include "config/tessaly_error.h"
#include "engine/engine.h"

#include <QTimer>
#include <algorithm>

namespace {

// A process that dies this often in a row, without finishing a position, is not started again.
constexpr int kMaxDeathsInARow = 3;

bool Offers(const QStringList& optionLines, const QString& name) {
    const QString prefix = QStringLiteral("option name ") + name + u' ';
    return std::any_of(optionLines.begin(), optionLines.end(), [&](const QString& line) {
        return line.startsWith(prefix, Qt::CaseInsensitive);
    });
}

} // namespace

QString TAnalysisLimit::GoCommand() const {
    if (Depth > 0)
        return QStringLiteral("go depth %1").arg(Depth);
    return QStringLiteral("go movetime %1").arg(std::max(1, MoveTimeMs));
}

TAnalysisRunner::TAnalysisRunner(TAnalysisEngine engine, TAnalysisLimit limit, int processes,
                                 QObject* parent)
    : QObject(parent), FEngine(std::move(engine)), FLimit(limit),
      FProcesses(std::max(1, processes)) {}

TAnalysisRunner::~TAnalysisRunner() {
    for (auto& worker : FWorkers) {
        worker->Engine->disconnect(this);
        worker->Engine->Shutdown();
    }
}

void TAnalysisRunner::Start(std::vector<std::string> texts, const std::vector<int>& positions) {
    FTexts = std::move(texts);
    FQueue.clear();
    for (const int index : positions)
        FQueue.push_back({index, false});
    FRunning = true;
    FRestarts = 0;
    FLastError.clear();
    const int wanted = std::min<int>(FProcesses, int(FQueue.size()));
    if (wanted == 0) {
        QTimer::singleShot(0, this, [this] { Finish(false); });
        return;
    }
    // Processes from an earlier run are started afresh: the settings may have changed.
    for (auto& worker : FWorkers)
        worker->Engine->Shutdown();
    FWorkers.clear();
    for (int i = 0; i < wanted; ++i) {
        auto worker = std::make_unique<TWorker>();
        worker->Engine = std::make_unique<CEngine>();
        TWorker* w = worker.get();
        CEngine* engine = w->Engine.get();
        connect(engine, &CEngine::EngineStarted, this, [this, w] { Started(*w); });
        connect(engine, &CEngine::EngineStartFailed, this,
                [this, w](const QString& reason) { StartFailed(*w, reason); });
        connect(engine, &CEngine::EngineOutput, this,
                [this, w](const QStringList& lines) { Output(*w, lines); });
        connect(engine, &CEngine::EngineTerminated, this, [this, w] { Died(*w); });
        connect(engine, &CEngine::EngineError, this, [this, w] { Died(*w); });
        FWorkers.push_back(std::move(worker));
        Launch(*w);
    }
}

void TAnalysisRunner::Launch(TWorker& worker) {
    CEngine& engine = *worker.Engine;
    engine.SetProtocol(FEngine.Protocol);
    engine.SetPriority(FEngine.Priority);
    engine.SetLogEnabled(FEngine.LogEnabled);
    engine.StartEngine(FEngine.Program, FEngine.WorkingFolder, FEngine.Arguments);
}

void TAnalysisRunner::Started(TWorker& worker) {
    if (!FRunning)
        return;
    CEngine& engine = *worker.Engine;
    const QStringList& options = engine.OptionLines();
    try {
        // One thread each: the processes are the parallelism, and each keeps its own hash.
        if (Offers(options, QStringLiteral("Threads")))
            engine.SetOption(QStringLiteral("Threads"), QStringLiteral("1"), false);
        if (FEngine.HashMb > 0 && Offers(options, QStringLiteral("Hash")))
            engine.SetOption(QStringLiteral("Hash"), QString::number(FEngine.HashMb), false);
        // The second line tells whether the best move was the only good one.
        if (Offers(options, QStringLiteral("MultiPV")))
            engine.SetOption(QStringLiteral("MultiPV"), QStringLiteral("2"), false);
    } catch (const TessalyError&) {
        return; // the engine is gone; its termination follows
    }
    Next(worker);
}

void TAnalysisRunner::StartFailed(TWorker& worker, const QString& reason) {
    worker.Dead = true;
    FLastError = tr("加载引擎失败!") + QStringLiteral(" (%1: %2)").arg(FEngine.Program, reason);
    if (worker.Busy) {
        worker.Busy = false;
        FQueue.push_front(worker.Job);
    }
    FinishIfIdle();
}

void TAnalysisRunner::Next(TWorker& worker) {
    if (!FRunning || worker.Dead || worker.Engine->IsStarting())
        return;
    if (FQueue.empty()) {
        FinishIfIdle();
        return;
    }
    worker.Job = FQueue.front();
    FQueue.pop_front();
    worker.Busy = true;
    worker.Info.Clear();
    Q_EMIT PositionStarted(worker.Job.Index);
    try {
        // A cleared hash for each position: its verdict then does not depend on which process
        // took it or what that process searched before, so a run gives the same result again.
        worker.Engine->NewGame();
        worker.Engine->StartSearch(QString::fromStdString(FTexts[size_t(worker.Job.Index)]),
                                   FLimit.GoCommand());
    } catch (const TessalyError&) {
        // The engine is gone; its termination restarts it and the position is tried again.
    }
}

void TAnalysisRunner::Output(TWorker& worker, const QStringList& lines) {
    if (!FRunning || !worker.Busy)
        return;
    for (const QString& line : lines) {
        if (!line.startsWith(u"bestmove")) {
            worker.Info.Read(line);
            continue;
        }
        worker.Busy = false;
        worker.Deaths = 0;
        const TPositionEval eval = worker.Info.Result();
        if (eval.Done)
            Q_EMIT PositionDone(worker.Job.Index, eval);
        else
            Q_EMIT PositionFailed(worker.Job.Index);
        Next(worker);
        return;
    }
}

void TAnalysisRunner::Died(TWorker& worker) {
    if (!FRunning || worker.Dead)
        return;
    ++worker.Deaths;
    if (worker.Busy) {
        worker.Busy = false;
        if (worker.Job.Retried)
            Q_EMIT PositionFailed(worker.Job.Index);
        else
            FQueue.push_front({worker.Job.Index, true});
    }
    if (worker.Deaths >= kMaxDeathsInARow) {
        worker.Dead = true;
        FLastError = tr("加载引擎失败!") +
                     QStringLiteral(" (%1: the engine keeps ending)").arg(FEngine.Program);
        FinishIfIdle();
        return;
    }
    ++FRestarts;
    // Started again from the event loop: the process's own signal is still being delivered.
    TWorker* w = &worker;
    QTimer::singleShot(0, this, [this, w] {
        if (FRunning && !w->Dead) {
            w->Engine->Shutdown();
            Launch(*w);
        }
    });
    // Another process may take the position meanwhile.
    for (auto& other : FWorkers) {
        if (other.get() != w && !other->Busy && !other->Dead && !other->Engine->IsStarting() &&
            other->Engine->IsRunning())
            Next(*other);
    }
}

void TAnalysisRunner::FinishIfIdle() {
    if (!FRunning)
        return;
    const bool anyAlive = std::any_of(FWorkers.begin(), FWorkers.end(),
                                      [](const auto& worker) { return !worker->Dead; });
    if (!anyAlive) {
        // Nothing can take the rest: it is left undone.
        while (!FQueue.empty()) {
            Q_EMIT PositionFailed(FQueue.front().Index);
            FQueue.pop_front();
        }
        Q_EMIT Failed(FLastError);
        Finish(false);
        return;
    }
    if (!FQueue.empty())
        return;
    const bool anyBusy = std::any_of(FWorkers.begin(), FWorkers.end(),
                                     [](const auto& worker) { return worker->Busy; });
    if (!anyBusy)
        Finish(false);
}

void TAnalysisRunner::Stop() {
    if (!FRunning)
        return;
    FQueue.clear();
    Finish(true);
}

void TAnalysisRunner::Finish(bool stopped) {
    FRunning = false;
    for (auto& worker : FWorkers) {
        worker->Busy = false;
        worker->Engine->Shutdown();
    }
    Q_EMIT Finished(stopped);
}
