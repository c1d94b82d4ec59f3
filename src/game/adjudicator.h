#pragma once

#include "position/game_rules.h"

#include <QString>

// When an engine game may be ended early by the engines' own scores. A count of 0 turns that
// rule off; both are off by default.
struct TAdjudication {
    int ResignScore = 1000; // centipawns, from the losing side
    int ResignMoves = 0;    // moves in a row of that side at or below -ResignScore
    int DrawScore = 10;     // centipawns either way
    int DrawMoves = 0;      // moves in a row of each side within +-DrawScore ...
    int DrawFromMove = 40;  // ... counted from this move on (moves of each side, from 1)

    bool operator==(const TAdjudication&) const = default;
};

struct TLocationSettings;

// The thresholds as the settings keep them, a rule turned off having no count of moves.
TAdjudication AdjudicationFrom(const TLocationSettings& settings);

// Follows the scores the engines give their moves in an engine game and says when the game is
// lost (a side's score stayed hopeless) or drawn (both stayed level).
class TAdjudicator {
public:
    void SetRules(const TAdjudication& rules) { FRules = rules; }
    const TAdjudication& Rules() const { return FRules; }
    // A new game: nothing counted.
    void Reset();
    // The score of the move `side` is about to play as ply `ply` (from 1), from Red's side in
    // centipawns; the verdict, or not over.
    TGameVerdict AddScore(int side, int ply, int redScore);

private:
    TAdjudication FRules;
    int FLosing[2] = {0, 0}; // moves in a row of each side at or below -ResignScore
    int FLevel = 0;          // plies in a row within +-DrawScore
};

// Whether the engine playing `engineSide` takes a draw offered by the user: when its latest
// score (as the grid shows it, from Red's side) is, for its own side, no better than
// drawScore. Without a score it has not judged the position and declines.
bool EngineAcceptsDraw(const QString& gridScore, int engineSide, int drawScore);

// A score as the thinking grid shows it ("35", "-18", "20?", "mate -3"), from Red's side in
// centipawns, a mate counting as 30000; false when there is none.
bool ParseGridScore(const QString& text, int& centipawns);
