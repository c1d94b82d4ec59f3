#include "position/game_rules.h"

#include "position/chase.h"
#include "position/position_key.h"

using namespace tcc;

namespace {

uint64_t PieceKey(int slot, int sq) {
    return PieceKeyTable[TypeOfSlot(slot)][sq];
}

} // namespace

TGameResult WinFor(int side) {
    return side == kRed ? TGameResult::RedWins : TGameResult::BlackWins;
}

std::string_view ResultText(TGameResult result) {
    switch (result) {
    case TGameResult::RedWins:
        return "1-0";
    case TGameResult::BlackWins:
        return "0-1";
    case TGameResult::Draw:
        return "1/2-1/2";
    case TGameResult::Ongoing:
        break;
    }
    return "*";
}

std::string_view ReasonWord(TEndReason reason) {
    switch (reason) {
    case TEndReason::Mate:
        return "mate";
    case TEndReason::Stalemate:
        return "stalemate";
    case TEndReason::PerpetualCheck:
        return "perpetual-check";
    case TEndReason::PerpetualChase:
        return "perpetual-chase";
    case TEndReason::Repetition:
        return "repetition";
    case TEndReason::MoveLimit:
        return "move-limit";
    case TEndReason::Material:
        return "material";
    case TEndReason::Time:
        return "time";
    case TEndReason::Resigned:
        return "resigned";
    case TEndReason::Agreed:
        return "agreed";
    case TEndReason::Adjudicated:
        return "adjudication";
    case TEndReason::None:
        break;
    }
    return "none";
}

int LoserOf(TGameResult result) {
    return result == TGameResult::RedWins ? kBlack : result == TGameResult::BlackWins ? kRed : -1;
}

TRulesJudge::TRulesJudge(int moveLimit) : m_MoveLimit(moveLimit < 0 ? 0 : moveLimit) {
    Start(m_Board.m_MoveList.front());
}

void TRulesJudge::SetMoveLimit(int moves) {
    m_MoveLimit = moves < 0 ? 0 : moves;
    m_Verdict = Judge();
}

void TRulesJudge::Start(const THistoryMove& start) {
    m_Board.m_MoveList.assign(1, start);
    m_Board.m_CurIndex = 0;
    m_Board.RestoreCurrent();
    m_Plies.assign(1, TPly{});
    m_Plies[0].Key = ComputePositionKeys(start.Pieces, start.Side).Key;
    m_Plies[0].NoAttackers = NoAttackers();
    m_Verdict = Judge();
}

bool TRulesJudge::Play(int move) {
    if (!OnBoard(MoveSrc(move)) || !OnBoard(MoveDst(move)) ||
        !m_Board.IsLegalMove(MoveSrc(move), MoveDst(move)))
        return false;
    Push(move);
    m_Verdict = Judge();
    return true;
}

void TRulesJudge::TakeBack() {
    if (Plies() == 0)
        return;
    Pop();
    m_Verdict = Judge();
}

void TRulesJudge::Follow(const TccPosition& game) {
    const THistoryMove& start = game.m_MoveList.front();
    const THistoryMove& ours = m_Board.m_MoveList.front();
    if (start.Side != ours.Side || start.Squares != ours.Squares)
        Start(start);
    const int target = game.m_CurIndex;
    int common = 0;
    while (common < Plies() && common < target &&
           m_Plies[size_t(common) + 1].Move == MoveCode(game.m_MoveList[size_t(common) + 1].SrcSq,
                                                        game.m_MoveList[size_t(common) + 1].DstSq))
        ++common;
    while (Plies() > common)
        Pop();
    for (int i = common + 1; i <= target; ++i) {
        const THistoryMove& entry = game.m_MoveList[size_t(i)];
        // The game's history holds legal moves only; a stray one ends the replay there.
        if (!m_Board.IsLegalMove(entry.SrcSq, entry.DstSq))
            break;
        Push(MoveCode(entry.SrcSq, entry.DstSq));
    }
    m_Verdict = Judge();
}

void TRulesJudge::Push(int move) {
    const TPly& last = m_Plies.back();
    const int src = MoveSrc(move), dst = MoveDst(move);
    const int piece = m_Board.m_Squares[src];
    TPly ply;
    ply.Move = move;
    ply.Key = last.Key ^ SideKey ^ PieceKey(piece, src) ^ PieceKey(piece, dst);
    ply.Captured = m_Board.MakeMove(move);
    m_Board.m_Side ^= 1;
    if (ply.Captured != 0) {
        ply.Key ^= PieceKey(ply.Captured, dst);
        ply.NoAttackers = NoAttackers();
    } else {
        ply.Quiet = last.Quiet + 1;
        ply.NoAttackers = last.NoAttackers;
    }
    m_Plies.push_back(ply);
}

void TRulesJudge::Pop() {
    const TPly& last = m_Plies.back();
    m_Board.m_Side ^= 1;
    m_Board.UnmakeMove(last.Move, last.Captured);
    m_Plies.pop_back();
}

bool TRulesJudge::NoAttackers() const {
    // Knights, rooks, cannons and pawns are the slots from low bits 5 on.
    for (int side = 0; side < 2; ++side)
        for (int slot = SideTag(side) + 5; slot < SideTag(side) + 16; ++slot)
            if (m_Board.m_Pieces[slot] != 0)
                return false;
    return true;
}

TGameVerdict TRulesJudge::Judge() {
    const int side = m_Board.m_Side;
    if (m_Board.IsMate())
        return {WinFor(1 - side),
                m_Board.IsChecked(side) ? TEndReason::Mate : TEndReason::Stalemate};
    const TPly& top = m_Plies.back();
    if (top.NoAttackers)
        return {TGameResult::Draw, TEndReason::Material};
    if (const TGameVerdict repetition = JudgeRepetition(); repetition.IsOver())
        return repetition;
    if (m_MoveLimit > 0 && top.Quiet >= 2 * m_MoveLimit)
        return {TGameResult::Draw, TEndReason::MoveLimit};
    return {};
}

TGameVerdict TRulesJudge::JudgeRepetition() {
    // Only positions since the last capture can be the same; those with the same side to move
    // lie an even number of plies back.
    const int now = Plies();
    const TPly& top = m_Plies.back();
    int seen = 0;
    for (int i = now - 2; i >= now - top.Quiet; i -= 2)
        if (m_Plies[size_t(i)].Key == top.Key && ++seen == 2)
            return JudgeCycle(i);
    return {};
}

// The moves from the first of the three occurrences to now: a side loses that checked with every
// move, or else chased one same piece with every move that was not a check.
TGameVerdict TRulesJudge::JudgeCycle(int first) {
    const int now = Plies();
    for (int i = now; i > first; --i) {
        m_Board.m_Side ^= 1;
        m_Board.UnmakeMove(m_Plies[size_t(i)].Move, m_Plies[size_t(i)].Captured);
    }
    bool allChecks[2] = {true, true};
    bool anyChase[2] = {false, false};
    uint16_t chased[2] = {0xFFFF, 0xFFFF};
    for (int i = first + 1; i <= now; ++i) {
        const int side = m_Board.m_Side;
        const int move = m_Plies[size_t(i)].Move;
        int captured = m_Board.MakeMove(move);
        const bool check = m_Board.IsChecked(1 - side);
        if (!check) {
            m_Board.UnmakeMove(move, captured);
            allChecks[side] = false;
            anyChase[side] = true;
            chased[side] &= ChasedPieces(m_Board, move);
            captured = m_Board.MakeMove(move);
        }
        m_Board.m_Side ^= 1;
    }
    if (allChecks[kRed] != allChecks[kBlack])
        return {WinFor(allChecks[kRed] ? kBlack : kRed), TEndReason::PerpetualCheck};
    if (allChecks[kRed])
        return {TGameResult::Draw, TEndReason::PerpetualCheck};
    const bool chases[2] = {anyChase[kRed] && chased[kRed] != 0,
                            anyChase[kBlack] && chased[kBlack] != 0};
    if (chases[kRed] != chases[kBlack])
        return {WinFor(chases[kRed] ? kBlack : kRed), TEndReason::PerpetualChase};
    if (chases[kRed])
        return {TGameResult::Draw, TEndReason::PerpetualChase};
    return {TGameResult::Draw, TEndReason::Repetition};
}
