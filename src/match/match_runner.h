#pragma once

#include "match/match_openings.h"
#include "match/match_options.h"
#include "match/match_stats.h"
#include "position/game_rules.h"

#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class CEngine;

// One finished game of the match.
struct TMatchGameResult {
    int Round = 0;     // from 1
    int RedEngine = 0; // indexes into the engines
    int BlackEngine = 1;
    int Pair = 0; // games of one pairing on one opening with the colours swapped share it
    TGameResult Result = TGameResult::Ongoing;
    QString Termination;
    int Plies = 0;
};

// An engine's score in the games it played of `games`.
TMatchScore ScoreOf(const std::vector<TMatchGameResult>& games, int engine);
// The complete pairs of games of `first` against `second` (one opening, colours swapped), from
// the first one's side.
TPentanomial PairsOf(const std::vector<TMatchGameResult>& games, int first, int second);

// Plays the games of a match, Concurrency of them at once: Games for each pairing of the
// engines (every two in a round robin, the first against each other in a gauntlet). Each game
// slot has its own process of each engine, started when first needed and again after a crash
// when the match may recover. The colours alternate, and with Repeat each opening is played twice
// with the colours swapped. Every game goes to the PGN file as soon as it ends.
class TMatchRunner : public QObject {
    Q_OBJECT

public:
    explicit TMatchRunner(const TMatchOptions& options, QObject* parent = nullptr);
    ~TMatchRunner() override;

    // Told after every game, with the results so far.
    void SetGameHandler(std::function<void(const TMatchGameResult&)> handler) {
        FOnGame = std::move(handler);
    }

    // Plays the match. False with `error` when it cannot start or has to stop (an engine that
    // will not start, or crashes without Recover); the games played so far are kept.
    bool Run(QString& error);
    // Ends the match from any thread: the games under way are left out, those played are kept
    // and Run returns true.
    void RequestStop();

    const std::vector<TMatchGameResult>& Games() const { return FGames; }
    // An engine's score in all its games.
    TMatchScore Score(int engine = 0) const;
    // The game pairs of the first two engines with Repeat, from the first one's side; all zero
    // otherwise.
    TPentanomial Pairs() const;
    // The test's ratio after the last game, and what it decided (Continue without a test).
    double SprtLlr() const { return FSprtLlr; }
    TSprtDecision SprtDecision() const { return FSprtDecision; }

private:
    struct TSlot;

    bool StartEngine(TSlot& slot, int index, QString& error);
    // An engine that is still searching after its game is given a moment to answer "stop"; one
    // that does not is restarted.
    bool SettleEngine(TSlot& slot, int index, QString& error);
    struct TScheduled {
        int First = 0;
        int Second = 1;
        int Number = 0; // within the pairing
    };

    bool StartGame(TSlot& slot, int number, QString& error);
    bool FinishGame(TSlot& slot, QString& error);
    bool AppendPgn(const QString& text, QString& error);
    // Updates the test; true once it has decided.
    bool SprtDecided();

    TMatchOptions FOptions;
    std::vector<std::unique_ptr<TSlot>> FSlots;
    std::vector<TOpening> FOpenings;
    std::vector<TScheduled> FSchedule;
    std::vector<TMatchGameResult> FGames;
    std::function<void(const TMatchGameResult&)> FOnGame;
    std::atomic<bool> FStopRequested = false;
    double FSprtLlr = 0;
    TSprtDecision FSprtDecision = TSprtDecision::Continue;
};
