#pragma once

#include "game/adjudicator.h"
#include "match/match_openings.h"
#include "match/match_options.h"
#include "position/game_rules.h"
#include "position/tcc_position.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <vector>

class CEngine;

// What the engine said about a move it played: its last score (centipawns from its own side,
// a mate as +-30000) and depth; Depth 0 when it said nothing.
struct TMoveNote {
    int Score = 0;
    int Depth = 0;
};

// The rules a game is played by, beyond each engine's limit.
struct TGameRules {
    int MaxMoves = 0; // moves of each side after which the game is drawn; 0: none
    int MoveLimit = TRulesJudge::kDefaultMoveLimit;
    TAdjudication Adjudication;
};

// One game between two running engines, Red's first. It asks the side to move for its move,
// judges every move by the rules and the adjudication, keeps the clocks, and ends the game for a
// side whose engine crashes, plays an illegal move or runs out of time. Finished follows once.
class TMatchGame : public QObject {
    Q_OBJECT

public:
    TMatchGame(std::array<CEngine*, 2> engines, std::array<TSearchLimit, 2> limits,
               const TGameRules& rules, QObject* parent = nullptr);

    // Sets up the opening and asks the first engine; false when the opening cannot be played.
    bool Start(const TOpening& opening);

    const TccPosition& Position() const { return FPosition; }
    TGameResult Result() const { return FResult; }
    // Why it ended, one word: the rules' own ("mate", "repetition" ...), "adjudication",
    // "time", "stalled" (past the stall limit), "crash", "illegal-move" or "max-moves".
    const QString& Termination() const { return FTermination; }
    // The side (0 Red, 1 Black) whose engine crashed or hung, or -1.
    int FailedSide() const { return FFailedSide; }
    // One note per played move, entry 0 for the first move after the opening.
    const std::vector<TMoveNote>& Notes() const { return FNotes; }
    int OpeningPlies() const { return FOpeningPlies; }

Q_SIGNALS:
    void Finished();

private:
    void Ask();
    void Output(int side, const QStringList& lines);
    void BestMove(int side, const QString& line);
    void Terminated(int side);
    void TimeUp();
    void End(TGameResult result, const QString& termination);
    QString GoCommand(int side) const;

    std::array<CEngine*, 2> FEngines;
    std::array<TSearchLimit, 2> FLimits;
    TGameRules FRules;
    TccPosition FPosition;
    TRulesJudge FJudge;
    TAdjudicator FAdjudicator;
    std::array<qint64, 2> FRemaining{}; // clock time of each side, ms
    std::array<int, 2> FMovesPlayed{};  // each side's moves since the opening
    QElapsedTimer FThinking;
    QTimer FDeadline;
    TMoveNote FCurrent;
    std::vector<TMoveNote> FNotes;
    TGameResult FResult = TGameResult::Ongoing;
    QString FTermination;
    int FFailedSide = -1;
    int FOpeningPlies = 0;
    bool FOver = true;
    bool FStalled = false; // the deadline running is the stall limit, not a time limit
};
