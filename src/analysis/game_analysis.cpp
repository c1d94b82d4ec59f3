#include "analysis/game_analysis.h"

#include "position/tcc_position.h"

#include <algorithm>

TAnalysisGame GameOfHistory(const TccPosition& game) {
    TAnalysisGame result;
    TccPosition walk = game;
    result.StartFen = walk.GetFenAt(0);
    for (int index = 0; index <= walk.LastIndex(); ++index) {
        walk.GoTo(index);
        result.PositionTexts.push_back(walk.GetEngineFen());
        result.Sides.push_back(walk.m_Side);
        TLegalMoves legal;
        walk.GenerateLegalMoves(legal);
        result.Ended.push_back(legal.Count == 0);
        if (index > 0) {
            const THistoryMove& entry = walk.m_MoveList[size_t(index)];
            result.Moves.push_back(tcc::MoveCode(entry.SrcSq, entry.DstSq));
            result.Texts.push_back(entry.ChineseText);
        }
    }
    return result;
}

std::vector<int> PositionsOfRange(const TAnalysisGame& game, const TAnalysisRange& range) {
    std::vector<bool> wanted(size_t(game.MoveCount()) + 1, false);
    for (int move = std::max(1, range.FromMove); move <= game.MoveCount(); ++move) {
        if (range.Side >= 0 && game.Sides[size_t(move - 1)] != range.Side)
            continue;
        wanted[size_t(move - 1)] = true;
        wanted[size_t(move)] = true;
    }
    std::vector<int> positions;
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i])
            positions.push_back(int(i));
    }
    return positions;
}

bool NeedsAnalysis(const TPositionEval& eval, int depth) {
    return !eval.Done || eval.Depth < depth;
}

TPositionEval EndedPositionEval() {
    TPositionEval eval;
    eval.Done = true;
    eval.Score = {true, 0};
    return eval;
}

namespace {

TEvalScore ForRed(const TEvalScore& score, int side) {
    return side == tcc::kRed ? score : score.Negated();
}

void Count(TSideSummary& side, const TMoveJudgement& move) {
    ++side.Moves;
    side.Accuracy += MoveAccuracy(move.Loss);
    side.Inaccuracies += move.Class == TMoveClass::Inaccuracy;
    side.Mistakes += move.Class == TMoveClass::Mistake;
    side.Blunders += move.Class == TMoveClass::Blunder;
    side.OnlyMoves += move.OnlyMove;
}

} // namespace

TGameJudgement JudgeGame(const TAnalysisGame& game, const std::vector<TPositionEval>& evals,
                         const TAnalysisRange& range) {
    TGameJudgement judgement;
    for (int ply = 1; ply <= game.MoveCount(); ++ply) {
        TMoveJudgement move;
        move.Ply = ply;
        move.Mover = game.Sides[size_t(ply - 1)];
        const TPositionEval& before = evals[size_t(ply - 1)];
        const TPositionEval& after = evals[size_t(ply)];
        const bool inRange = ply >= range.FromMove && (range.Side < 0 || range.Side == move.Mover);
        if (inRange && before.Done && after.Done) {
            move.Judged = true;
            const TEvalScore afterForMover = after.Score.Negated();
            move.RedBefore = ForRed(before.Score, move.Mover);
            move.RedAfter = ForRed(afterForMover, move.Mover);
            move.Loss = WinChanceLoss(before.Score, afterForMover);
            move.Class = ClassifyLoss(move.Loss);
            const int played = game.Moves[size_t(ply - 1)];
            move.BestMove = before.Pv.empty() ? 0 : before.Pv.front();
            move.OnlyMove = move.BestMove == played && before.HasSecond &&
                            IsOnlyGoodMove(before.Score, before.Second);
            if (move.Class >= TMoveClass::Mistake && move.BestMove != 0 && move.BestMove != played)
                move.BetterLine = before.Pv;
            Count(judgement.Sides[size_t(move.Mover)], move);
        }
        judgement.Moves.push_back(std::move(move));
    }
    for (TSideSummary& side : judgement.Sides) {
        if (side.Moves > 0)
            side.Accuracy /= side.Moves;
    }
    return judgement;
}
