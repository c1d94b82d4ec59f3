#include "match/match_runner.h"

#include "engine/engine.h"
#include "match/match_game.h"
#include "match/match_openings.h"
#include "match/match_pgn.h"

#include <QDir>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <map>

namespace {

constexpr int kStopGraceMs = 1000;

// Runs the event loop until `done` holds or `timeoutMs` has passed; whether it holds. It sleeps
// between events (processEvents with a time limit would spin and take a core from the engines);
// a timer wakes it at the end.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QEventLoop loop;
    while (!done() && !deadline.hasExpired()) {
        // A timer may fire a little before the deadline: it is then set again for the rest.
        if (!wake.isActive())
            wake.start(int(std::max<qint64>(deadline.remainingTime(), 1)));
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return done();
}

// Points of `engine` (Red or Black) in a game.
double PointsOf(const TMatchGameResult& game, int engine) {
    if (game.Result == TGameResult::Draw)
        return 0.5;
    const int loser = LoserOf(game.Result);
    const int losingEngine = loser == 0 ? game.RedEngine : game.BlackEngine;
    return loser < 0 ? 0 : (losingEngine == engine ? 0.0 : 1.0);
}

} // namespace

struct TMatchRunner::TSlot {
    std::vector<std::unique_ptr<CEngine>> Engines; // by the engine's index in the options
    std::unique_ptr<TMatchGame> Game;
    std::array<int, 2> Sides{}; // the engine index of Red and of Black
    int Number = 0;             // in the schedule
    int Pair = 0;
    bool Finished = false;
};

TMatchRunner::TMatchRunner(const TMatchOptions& options, QObject* parent)
    : QObject(parent), FOptions(options) {}

TMatchRunner::~TMatchRunner() {
    for (const auto& slot : FSlots) {
        slot->Game.reset();
        for (auto& engine : slot->Engines) {
            if (engine)
                engine->Shutdown();
        }
    }
}

bool TMatchRunner::StartEngine(TSlot& slot, int index, QString& error) {
    const TMatchEngineSpec& spec = FOptions.Engines[index];
    auto& engine = slot.Engines[size_t(index)];
    if (engine)
        engine->Shutdown();
    else
        engine = std::make_unique<CEngine>();
    engine->SetLogEnabled(FOptions.Log);
    engine->SetProtocol(spec.Protocol);
    const QString folder =
        FOptions.WorkingFolder.isEmpty() ? QDir::currentPath() : FOptions.WorkingFolder;
    if (!engine->LoadEngine(spec.Program, folder, spec.Arguments)) {
        error = QStringLiteral("加载引擎失败! (%1: %2)").arg(spec.Program, engine->LoadError());
        return false;
    }
    for (const auto& [name, value] : spec.Options)
        engine->SetOption(name, value, false);
    return true;
}

bool TMatchRunner::SettleEngine(TSlot& slot, int index, QString& error) {
    CEngine& engine = *slot.Engines[size_t(index)];
    if (engine.IsRunning() && !engine.IsSearching())
        return true;
    if (engine.IsRunning() && WaitUntil([&] { return !engine.IsSearching(); }, kStopGraceMs))
        return true;
    if (!FOptions.Recover) {
        error = QStringLiteral("engine %1 stopped answering; -recover restarts it")
                    .arg(FOptions.Engines[index].Name);
        return false;
    }
    return StartEngine(slot, index, error);
}

bool TMatchRunner::AppendPgn(const QString& text, QString& error) {
    if (FOptions.PgnOut.isEmpty())
        return true;
    QFile file(FOptions.PgnOut);
    const QIODevice::OpenMode mode =
        FGames.size() == 1 ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append;
    if (!file.open(mode) || file.write(text.toUtf8()) < 0) {
        error = QStringLiteral("%1: %2").arg(FOptions.PgnOut, file.errorString());
        return false;
    }
    return true;
}

bool TMatchRunner::StartGame(TSlot& slot, int number, QString& error) {
    const TScheduled& scheduled = FSchedule[size_t(number)];
    const int openingIndex = FOptions.Repeat ? scheduled.Number / 2 : scheduled.Number;
    const bool swapped = scheduled.Number % 2 != 0;
    const int red = swapped ? scheduled.Second : scheduled.First;
    const int black = swapped ? scheduled.First : scheduled.Second;
    slot.Sides = {red, black};
    slot.Number = number;
    slot.Pair = number - scheduled.Number + openingIndex;
    slot.Finished = false;
    for (const int index : slot.Sides) {
        if (!slot.Engines[size_t(index)] && !StartEngine(slot, index, error))
            return false;
    }
    const TGameRules rules{FOptions.MaxMoves, FOptions.MoveLimit, FOptions.Adjudication};
    slot.Game = std::make_unique<TMatchGame>(
        std::array<CEngine*, 2>{slot.Engines[size_t(red)].get(), slot.Engines[size_t(black)].get()},
        std::array<TSearchLimit, 2>{FOptions.Engines[red].Limit, FOptions.Engines[black].Limit},
        rules);
    connect(slot.Game.get(), &TMatchGame::Finished, this, [&slot] { slot.Finished = true; });
    if (!slot.Game->Start(FOpenings[size_t(openingIndex) % FOpenings.size()])) {
        error = QStringLiteral("opening %1 cannot be played").arg(openingIndex + 1);
        return false;
    }
    return true;
}

bool TMatchRunner::FinishGame(TSlot& slot, QString& error) {
    const std::unique_ptr<TMatchGame> game = std::move(slot.Game);
    const std::array<int, 2> sides = slot.Sides;
    const TMatchGameResult result{slot.Number + 1,
                                  sides[0],
                                  sides[1],
                                  slot.Pair,
                                  game->Result(),
                                  game->Termination(),
                                  game->Position().LastIndex()};
    FGames.push_back(result);
    const TMatchGameTags tags{QStringLiteral("Tessaly match"), QString::number(result.Round),
                              FOptions.Engines[sides[0]].Name, FOptions.Engines[sides[1]].Name,
                              FOptions.Engines[sides[0]].Limit.TagText()};
    const bool written = AppendPgn(MatchGamePgn(*game, tags), error);
    if (FOnGame)
        FOnGame(result);
    if (!written)
        return false;
    if (game->FailedSide() >= 0 && !FOptions.Recover) {
        error = QStringLiteral("engine %1 crashed; -recover restarts it")
                    .arg(FOptions.Engines[sides[size_t(game->FailedSide())]].Name);
        return false;
    }
    for (const int index : sides) {
        if (!SettleEngine(slot, index, error))
            return false;
    }
    return true;
}

bool TMatchRunner::Run(QString& error) {
    // Each pairing plays the same openings, one per game or per pair of games.
    const int openings = FOptions.Repeat ? (FOptions.Games + 1) / 2 : FOptions.Games;
    if (!LoadOpenings(FOptions.Openings, openings, FOpenings, error))
        return false;
    const int engines = int(FOptions.Engines.size());
    for (int first = 0; first < engines; ++first) {
        for (int second = first + 1; second < engines; ++second) {
            if (FOptions.Gauntlet && first > 0)
                continue;
            for (int number = 0; number < FOptions.Games; ++number)
                FSchedule.push_back({first, second, number});
        }
    }
    const int total = int(FSchedule.size());
    for (int i = 0; i < std::min(FOptions.Concurrency, total); ++i) {
        FSlots.push_back(std::make_unique<TSlot>());
        FSlots.back()->Engines.resize(size_t(engines));
    }
    int next = 0;
    for (;;) {
        for (const auto& slot : FSlots) {
            if (!slot->Game && next < total && FSprtDecision == TSprtDecision::Continue &&
                !FStopRequested &&
                !StartGame(*slot, next++, error))
                return false;
        }
        const auto finished = [&] {
            return FStopRequested ||
                   std::any_of(FSlots.begin(), FSlots.end(),
                               [](const auto& slot) { return slot->Game && slot->Finished; });
        };
        if (std::none_of(FSlots.begin(), FSlots.end(),
                         [](const auto& slot) { return !!slot->Game; }))
            return true;
        WaitUntil(finished, INT_MAX);
        if (FStopRequested) {
            for (const auto& slot : FSlots)
                slot->Game.reset();
            return true;
        }
        for (const auto& slot : FSlots) {
            if (!slot->Game || !slot->Finished)
                continue;
            if (!FinishGame(*slot, error))
                return false;
            SprtDecided();
        }
    }
}

TMatchScore ScoreOf(const std::vector<TMatchGameResult>& games, int engine) {
    TMatchScore score;
    for (const TMatchGameResult& game : games) {
        if (game.RedEngine != engine && game.BlackEngine != engine)
            continue;
        const double points = PointsOf(game, engine);
        (points == 1 ? score.Wins : points == 0 ? score.Losses : score.Draws) += 1;
    }
    return score;
}

TPentanomial PairsOf(const std::vector<TMatchGameResult>& games, int first, int second) {
    TPentanomial pairs{};
    // Games end in any order when several run at once; a pair counts once both are in.
    std::map<int, std::vector<double>> byPair;
    for (const TMatchGameResult& game : games) {
        if ((game.RedEngine == first && game.BlackEngine == second) ||
            (game.RedEngine == second && game.BlackEngine == first))
            byPair[game.Pair].push_back(PointsOf(game, first));
    }
    for (const auto& [pair, points] : byPair) {
        if (points.size() == 2)
            ++pairs[size_t((points[0] + points[1]) * 2)];
    }
    return pairs;
}

void TMatchRunner::RequestStop() {
    FStopRequested = true;
    // Wakes the runner's thread if it waits for events.
    QMetaObject::invokeMethod(this, [] {}, Qt::QueuedConnection);
}

TMatchScore TMatchRunner::Score(int engine) const {
    return ScoreOf(FGames, engine);
}

TPentanomial TMatchRunner::Pairs() const {
    return FOptions.Repeat ? PairsOf(FGames, 0, 1) : TPentanomial{};
}

bool TMatchRunner::SprtDecided() {
    if (!FOptions.Sprt || FSprtDecision != TSprtDecision::Continue)
        return FSprtDecision != TSprtDecision::Continue;
    // Paired games are judged by their pairs: a game whose pair is not complete adds nothing.
    FSprtLlr =
        FOptions.Repeat ? ::SprtLlr(*FOptions.Sprt, Pairs()) : ::SprtLlr(*FOptions.Sprt, Score());
    FSprtDecision = SprtDecide(*FOptions.Sprt, FSprtLlr);
    return FSprtDecision != TSprtDecision::Continue;
}
