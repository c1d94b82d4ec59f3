#pragma once

#include <string>

// An engine score from one side's view: centipawns, or a mate in `Value` moves (positive: that
// side mates; negative: it is mated).
struct TEvalScore {
    bool Mate = false;
    int Value = 0;

    TEvalScore Negated() const { return {Mate, -Value}; }
    bool operator==(const TEvalScore&) const = default;
};

// The winning chance of the side whose score it is, 0..1: 1 / (1 + exp(-kWinChanceScale * cp)).
// A draw counts half a win, so the curve predicts the expected score. The constant is the
// maximum-likelihood fit of Fairy-Stockfish's xiangqi scores (depth 8) of positions of master
// games to those games' results; see the README. A mate is a certain win or loss.
constexpr double kWinChanceScale = 0.0044;
double WinChance(const TEvalScore& score);

// How much a move lowered its mover's winning chance: `before` is the score of the position
// before the move from the mover's view (the engine's best play), `after` the score of the
// position after it from the mover's view. Never negative: a move that the engine ends up
// liking better than its own best lost nothing.
double WinChanceLoss(const TEvalScore& before, const TEvalScore& after);

// Classes of a move by the winning chance it lost.
enum class TMoveClass { Good, Inaccuracy, Mistake, Blunder };
constexpr double kInaccuracyLoss = 0.10;
constexpr double kMistakeLoss = 0.20;
constexpr double kBlunderLoss = 0.30;
TMoveClass ClassifyLoss(double loss);
// The numeric annotation glyph of a class: 6 "?!", 2 "?", 4 "??"; 0 for a good move.
int ClassNag(TMoveClass moveClass);
// The class a NAG stands for; Good for any other glyph.
TMoveClass ClassOfNag(int nag);
const char* ClassName(TMoveClass moveClass);

// "Only good move": the mover played the engine's best move, and the second best lost at
// least kOnlyMoveLoss of winning chance against it. NAG 8, "singular move".
constexpr double kOnlyMoveLoss = 0.20;
constexpr int kOnlyMoveNag = 8;
bool IsOnlyGoodMove(const TEvalScore& best, const TEvalScore& second);

// The accuracy of one move, 0..100, from the winning chance lost (in percent points):
// 103.1668 * exp(-0.04354 * lossPercent) - 3.1669, held to 0..100. A move that loses nothing
// scores 100, one that loses 10 points about 64, 30 points about 25. A side's accuracy is
// the mean over its moves.
double MoveAccuracy(double loss);

// A score for a person, from Red's view: "+0.35", "-1.20", "#+3" (Red mates in 3), "#-2".
std::string ScoreText(const TEvalScore& redScore);
