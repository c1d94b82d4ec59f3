#include "match/match_runner.h"

#include "engine/engine.h"
#include "match/match_game.h"
#include "match/match_openings.h"
#include "match/match_pgn.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <climits>

namespace {

constexpr int kStopGraceMs = 2000;

// Runs the event loop until `done` holds or `timeoutMs` has passed; whether it holds.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QEventLoop().processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// Points of the first engine in a game.
double FirstEnginePoints(const TMatchGameResult& game) {
    if (game.Result == TGameResult::Draw)
        return 0.5;
    const int loser = LoserOf(game.Result);
    return loser < 0 ? 0 : (loser == game.RedEngine ? 0.0 : 1.0);
}

} // namespace

TMatchRunner::TMatchRunner(const TMatchOptions& options, QObject* parent)
    : QObject(parent), FOptions(options) {}

TMatchRunner::~TMatchRunner() {
    for (auto& engine : FEngines) {
        if (engine)
            engine->Shutdown();
    }
}

bool TMatchRunner::StartEngine(int index, QString& error) {
    const TMatchEngineSpec& spec = FOptions.Engines[index];
    auto& engine = FEngines[size_t(index)];
    if (engine)
        engine->Shutdown();
    else
        engine = std::make_unique<CEngine>();
    engine->SetLogEnabled(FOptions.Log);
    engine->SetProtocol(spec.Protocol);
    if (!engine->LoadEngine(spec.Program, QDir::currentPath(), spec.Arguments)) {
        error = QStringLiteral("加载引擎失败! (%1: %2)").arg(spec.Program, engine->LoadError());
        return false;
    }
    for (const auto& [name, value] : spec.Options)
        engine->SetOption(name, value, false);
    return true;
}

bool TMatchRunner::SettleEngine(int index, QString& error) {
    CEngine& engine = *FEngines[size_t(index)];
    if (engine.IsRunning() && !engine.IsSearching())
        return true;
    if (engine.IsRunning() && WaitUntil([&] { return !engine.IsSearching(); }, kStopGraceMs))
        return true;
    if (!FOptions.Recover) {
        error = QStringLiteral("engine %1 stopped answering; -recover restarts it")
                    .arg(FOptions.Engines[index].Name);
        return false;
    }
    return StartEngine(index, error);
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

bool TMatchRunner::Run(QString& error) {
    std::vector<TOpening> openings;
    if (!LoadOpenings(FOptions.Openings, openings, error))
        return false;
    for (int index = 0; index < 2; ++index) {
        if (!StartEngine(index, error))
            return false;
    }
    const TGameRules rules{FOptions.MaxMoves, FOptions.MoveLimit, FOptions.Adjudication};
    for (int number = 0; number < FOptions.Games; ++number) {
        const int openingIndex = FOptions.Repeat ? number / 2 : number;
        const int red = number % 2;
        const std::array<int, 2> sides{red, 1 - red};
        TMatchGame game({FEngines[size_t(sides[0])].get(), FEngines[size_t(sides[1])].get()},
                        {FOptions.Engines[sides[0]].Limit, FOptions.Engines[sides[1]].Limit},
                        rules);
        bool finished = false;
        connect(&game, &TMatchGame::Finished, this, [&] { finished = true; });
        if (!game.Start(openings[size_t(openingIndex) % openings.size()])) {
            error = QStringLiteral("opening %1 cannot be played").arg(openingIndex + 1);
            return false;
        }
        WaitUntil([&] { return finished; }, INT_MAX);

        TMatchGameResult result{number + 1, red, game.Result(), game.Termination(),
                                game.Position().LastIndex()};
        FGames.push_back(result);
        const TMatchGameTags tags{QStringLiteral("Tessaly match"), QString::number(number + 1),
                                  FOptions.Engines[sides[0]].Name, FOptions.Engines[sides[1]].Name,
                                  FOptions.Engines[sides[0]].Limit.TagText()};
        const bool written = AppendPgn(MatchGamePgn(game, tags), error);
        if (FOnGame)
            FOnGame(result);
        if (!written)
            return false;
        for (int side = 0; side < 2; ++side) {
            if (game.FailedSide() == side && !FOptions.Recover) {
                error = QStringLiteral("engine %1 crashed; -recover restarts it")
                            .arg(FOptions.Engines[sides[size_t(side)]].Name);
                return false;
            }
        }
        if (SprtDecided())
            return true;
        for (int index = 0; index < 2; ++index) {
            if (!SettleEngine(index, error))
                return false;
        }
    }
    return true;
}

bool TMatchRunner::SprtDecided() {
    if (!FOptions.Sprt)
        return false;
    // Paired games are judged as pairs, once both games of a pair are in.
    if (FOptions.Repeat && FGames.size() % 2 != 0)
        return false;
    FSprtLlr =
        FOptions.Repeat ? ::SprtLlr(*FOptions.Sprt, Pairs()) : ::SprtLlr(*FOptions.Sprt, Score());
    FSprtDecision = SprtDecide(*FOptions.Sprt, FSprtLlr);
    return FSprtDecision != TSprtDecision::Continue;
}

TMatchScore TMatchRunner::Score() const {
    TMatchScore score;
    for (const TMatchGameResult& game : FGames) {
        const double points = FirstEnginePoints(game);
        (points == 1 ? score.Wins : points == 0 ? score.Losses : score.Draws) += 1;
    }
    return score;
}

TPentanomial TMatchRunner::Pairs() const {
    TPentanomial pairs{};
    if (!FOptions.Repeat)
        return pairs;
    for (size_t i = 0; i + 1 < FGames.size(); i += 2)
        ++pairs[size_t((FirstEnginePoints(FGames[i]) + FirstEnginePoints(FGames[i + 1])) * 2)];
    return pairs;
}
