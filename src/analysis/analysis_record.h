#pragma once

#include "analysis/game_analysis.h"

#include <vector>

class TccPosition;
class TMoveTree;

// The verdicts a record already keeps: the evaluation tags of the root's comment and of each
// main-line move's comment, one entry per position of `game` (whose main line the tree holds).
std::vector<TPositionEval> ReadTreeEvals(const TMoveTree& tree, const TAnalysisGame& game);

// Writes the analysis into the tree's main line: each analysed position's evaluation tag in
// the comment of the move that led there (the root's for the start position), the NAG of each
// judged move's class in place of an earlier class NAG, and for a mistake or a blunder the
// engine's better line as a variation beside the move. `game` is the record's game, for the
// names of the better line's moves. Running it again gives the same tree.
void AnnotateTree(TMoveTree& tree, const TccPosition& game, const TAnalysisGame& analysed,
                  const std::vector<TPositionEval>& evals, const TGameJudgement& judgement);
