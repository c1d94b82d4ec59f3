#pragma once

#include "analysis/win_chance.h"

#include <array>
#include <string>
#include <vector>

class TccPosition;

// The engine's verdict on one position, from the side to move's view.
struct TPositionEval {
    bool Done = false;
    TEvalScore Score;
    int Depth = 0;
    std::vector<int> Pv; // the best line, tcc::MoveCode; may be empty (read back from a record)
    bool HasSecond = false;
    TEvalScore Second; // the second best line's score, when the engine gave two lines
};

// The main line of a game as the analysis sees it: positions 0..n and moves 1..n, move i
// leading from position i-1 to position i.
struct TAnalysisGame {
    std::vector<std::string> PositionTexts; // engine position text ("fen ... moves ...")
    std::vector<int> Sides;                 // side to move in each position
    std::vector<bool> Ended;                // the side to move has no legal move
    std::vector<int> Moves;                 // Moves[i - 1] is move i
    std::vector<std::string> Texts;         // Chinese text of each move
    std::string StartFen;

    int MoveCount() const { return int(Moves.size()); }
};
// The game's history from its start position to its last entry.
TAnalysisGame GameOfHistory(const TccPosition& game);

// Which moves to judge: all, from move k on, one side's only.
struct TAnalysisRange {
    int FromMove = 1; // from 1
    int Side = -1;    // tcc::kRed or tcc::kBlack; -1 both
};
// The positions the range needs: the one before and the one after each move it judges.
std::vector<int> PositionsOfRange(const TAnalysisGame& game, const TAnalysisRange& range);
// Whether a position still needs the engine: never analysed, or at a depth below the one asked
// for (a search by time asks for none).
bool NeedsAnalysis(const TPositionEval& eval, int depth);
// A position where the game is over needs no engine: the side to move has lost.
TPositionEval EndedPositionEval();

struct TMoveJudgement {
    int Ply = 0; // the move's number from 1
    int Mover = 0;
    bool Judged = false; // both positions around it were analysed
    TEvalScore RedBefore, RedAfter;
    double Loss = 0;
    TMoveClass Class = TMoveClass::Good;
    bool OnlyMove = false;
    int BestMove = 0;            // the engine's choice in the position before; 0 unknown
    std::vector<int> BetterLine; // for a mistake or blunder that was not the best move
};

struct TSideSummary {
    int Moves = 0; // moves judged
    int Inaccuracies = 0;
    int Mistakes = 0;
    int Blunders = 0;
    int OnlyMoves = 0;
    double Accuracy = 0; // mean of MoveAccuracy over the moves judged; 0 without any
};

struct TGameJudgement {
    std::vector<TMoveJudgement> Moves; // one per move of the game
    std::array<TSideSummary, 2> Sides; // Red, Black
};

// Judges every move whose two positions were analysed; `evals` has one entry per position.
TGameJudgement JudgeGame(const TAnalysisGame& game, const std::vector<TPositionEval>& evals,
                         const TAnalysisRange& range = {});
