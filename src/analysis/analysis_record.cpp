#include "analysis/analysis_record.h"

#include "analysis/eval_comment.h"
#include "position/tcc_position.h"
#include "records/move_tree.h"

#include <algorithm>

namespace {

// The main line's nodes, root first, as far as it follows the game's moves.
std::vector<TMoveNode*> GameLine(TMoveTree& tree, const TAnalysisGame& game) {
    std::vector<TMoveNode*> line{tree.Root()};
    for (TMoveNode* node = tree.Root()->MainChild();
         node && line.size() <= size_t(game.MoveCount()) &&
         node->Move == game.Moves[line.size() - 1];
         node = node->MainChild())
        line.push_back(node);
    return line;
}

TEvalScore ToSide(const TEvalScore& redScore, int side) {
    return side == tcc::kRed ? redScore : redScore.Negated();
}

bool IsAnalysisNag(uint8_t nag) {
    return ClassOfNag(nag) != TMoveClass::Good;
}

void SetClassNag(TMoveNode& node, const TMoveJudgement& move, bool onlyMoveKnown) {
    auto& nags = node.Nags;
    nags.erase(std::remove_if(nags.begin(), nags.end(),
                              [&](uint8_t nag) {
                                  return IsAnalysisNag(nag) ||
                                         (onlyMoveKnown && nag == kOnlyMoveNag);
                              }),
               nags.end());
    if (const int nag = ClassNag(move.Class); nag != 0)
        nags.push_back(uint8_t(nag));
    if (move.OnlyMove && std::find(nags.begin(), nags.end(), kOnlyMoveNag) == nags.end())
        nags.push_back(uint8_t(kOnlyMoveNag));
}

// Adds the better line under `parent`, whose position is the game's at `ply - 1`. Its first
// move carries the engine's score of that position, which is what the line keeps.
void AddBetterLine(TMoveTree& tree, TMoveNode* parent, const TccPosition& game, int ply,
                   const std::vector<int>& line, const TPositionEval& before) {
    TccPosition walk = game;
    walk.GoTo(ply - 1);
    const int mover = walk.m_Side;
    TMoveNode* node = parent;
    for (const int move : line) {
        if (!walk.RecordMove(move))
            break; // the rest of an engine's line that is not legal here is left out
        node = tree.AddMove(node, move, walk.m_MoveList.back().ChineseText);
        if (node->Parent == parent)
            node->Comment = WithEvalTag(node->Comment, {ToSide(before.Score, mover), before.Depth});
    }
}

} // namespace

std::vector<TPositionEval> ReadTreeEvals(const TMoveTree& tree, const TAnalysisGame& game) {
    std::vector<TPositionEval> evals(size_t(game.MoveCount()) + 1);
    const std::vector<TMoveNode*> line = GameLine(const_cast<TMoveTree&>(tree), game);
    for (size_t i = 0; i < line.size(); ++i) {
        if (const auto tag = ReadEvalTag(line[i]->Comment)) {
            evals[i].Done = true;
            evals[i].Score = ToSide(tag->RedScore, game.Sides[i]);
            evals[i].Depth = tag->Depth;
        }
    }
    return evals;
}

void AnnotateTree(TMoveTree& tree, const TccPosition& game, const TAnalysisGame& analysed,
                  const std::vector<TPositionEval>& evals, const TGameJudgement& judgement) {
    const std::vector<TMoveNode*> line = GameLine(tree, analysed);
    for (size_t i = 0; i < line.size(); ++i) {
        const TPositionEval& eval = evals[i];
        if (eval.Done)
            line[i]->Comment =
                WithEvalTag(line[i]->Comment, {ToSide(eval.Score, analysed.Sides[i]), eval.Depth});
        if (i == 0)
            continue;
        const TMoveJudgement& move = judgement.Moves[i - 1];
        if (!move.Judged)
            continue;
        SetClassNag(*line[i], move, evals[i - 1].HasSecond);
        if (!move.BetterLine.empty())
            AddBetterLine(tree, line[i - 1], game, int(i), move.BetterLine, evals[i - 1]);
    }
}
