/*
 * Lists the legal moves of the side to move by walking its sixteen piece slots and reading
 * destinations from the shared move tables. TMoveCollector drops targets that hold the mover's own
 * pieces. It plays and undoes only the moves that could matter to the king, to test for check.
 * IsMate stops early, and Perft counts leaf nodes, flipping the side around each move itself.
 */
#include "position/movegen.h"

using namespace tcc;

namespace {

// Collects the pseudo-legal moves of one side and keeps those that leave its king safe. Only a
// move that could change an attack on the king is tried on the board: every move while in
// check, king moves, and moves from or to the king's rank or file or from a knight-leg square
// next to the king. Any other move cannot open or create a line, leg or screen to the king.
class TMoveCollector {
public:
    // The king square and the check status are read once, before any move is tried; they stay
    // valid because every trial move is undone.
    TMoveCollector(TccPosition& position, TLegalMoves& out)
        : p(position), out(out), tag(SideTag(position.m_Side)),
          king(position.m_Pieces[SideTag(position.m_Side)]),
          inCheck(position.IsChecked(position.m_Side)) {}

    void Add(int src, int dst) {
        const int target = p.m_Squares[dst];
        // Squares hold slot numbers, and a nonzero AND with the side's tag marks one of its own
        // pieces, which cannot be captured.
        if (target & tag)
            return;
        const int move = MoveCode(src, dst);
        if (MayExpose(src, dst)) {
            // MakeMove leaves the side to move as it was, so IsChecked(p.m_Side) asks about the
            // mover's own king.
            const int captured = p.MakeMove(move);
            const bool checked = p.IsChecked(p.m_Side);
            p.UnmakeMove(move, captured);
            if (checked)
                return;
        }
        out.Moves[out.Count++] = move;
    }

    void AddList(int src, const uint8_t* dsts) {
        for (; *dsts != 0; ++dsts)
            Add(src, *dsts);
    }

    void AddSlider(int src, bool rook, const TMoveTables& t) {
        const int rank = RankOf(src), file = FileOf(src);
        const TSlideEntry& r = t.RankSlide[file - kFileLeft][p.m_BitRanks[rank]];
        AddLine(src, r, rook, MakeSquare(rank, kFileLeft), 1);
        const TSlideEntry& f = t.FileSlide[rank - kRankTop][p.m_BitFiles[file]];
        AddLine(src, f, rook, MakeSquare(kRankTop, file), 16);
    }

private:
    bool MayExpose(int src, int dst) const {
        // Without a king no check is ever reported, so no move needs trying.
        if (king == 0)
            return false;
        if (inCheck || src == king)
            return true;
        const int d = src - king;
        return RankOf(src) == RankOf(king) || FileOf(src) == FileOf(king) ||
               RankOf(dst) == RankOf(king) || FileOf(dst) == FileOf(king) || d == 15 || d == -15 ||
               d == 17 || d == -17;
    }

    void AddLine(int src, const TSlideEntry& e, bool rook, int base, int stride) {
        // mask &= mask - 1 clears the lowest set bit, so each free index is added once, lowest
        // first.
        for (unsigned mask = e.NonCapMask; mask != 0; mask &= mask - 1)
            Add(src, base + __builtin_ctz(mask) * stride);
        const int8_t* caps = rook ? e.RookCap : e.CannonCap;
        // The capture index comes from the line table, and the square must also hold a piece; Add
        // then rejects it if that piece is the mover's own.
        for (int dir = 0; dir < 2; ++dir)
            if (caps[dir] >= 0 && p.m_Squares[base + caps[dir] * stride] != 0)
                Add(src, base + caps[dir] * stride);
    }

    TccPosition& p;
    TLegalMoves& out;
    const int tag;
    const int king;
    const bool inCheck;
};

} // namespace

void TccPosition::GenerateLegalMoves(TLegalMoves& out) {
    CollectLegalMoves(out, false);
}

bool TccPosition::IsMate() {
    // The first legal move found settles it; the rules judge asks this after every move.
    TLegalMoves moves;
    CollectLegalMoves(moves, true);
    return moves.Count == 0;
}

void TccPosition::CollectLegalMoves(TLegalMoves& out, bool firstOnly) {
    out.Count = 0;
    TMoveCollector collect(*this, out);
    const TMoveTables& t = *m_Tables;
    const int tag = SideTag(m_Side);
    for (int slot = tag; slot < tag + 16; ++slot) {
        const int sq = m_Pieces[slot];
        if (sq == 0)
            continue;
        // This is checked before each piece, so the first piece that yields moves may still add
        // several.
        if (firstOnly && out.Count > 0)
            return;
        switch (KindOfSlot(slot)) {
        case Kind::King:
            collect.AddList(sq, t.KingMoves[sq]);
            break;
        case Kind::Advisor:
            collect.AddList(sq, t.AdvisorMoves[sq]);
            break;
        case Kind::Bishop:
            for (int i = 0; t.BishopMoves[sq][i] != 0; ++i)
                if (m_Squares[t.BishopEyes[sq][i]] == 0)
                    collect.Add(sq, t.BishopMoves[sq][i]);
            break;
        case Kind::Knight:
            for (int i = 0; t.KnightMoves[sq][i] != 0; ++i)
                if (m_Squares[t.KnightLegs[sq][i]] == 0)
                    collect.Add(sq, t.KnightMoves[sq][i]);
            break;
        case Kind::Rook:
        case Kind::Cannon:
            collect.AddSlider(sq, KindOfSlot(slot) == Kind::Rook, t);
            break;
        case Kind::Pawn:
            collect.AddList(sq, t.PawnMoves[m_Side][sq]);
            break;
        case Kind::None:
            break;
        }
    }
}

uint64_t Perft(TccPosition& position, int depth) {
    if (depth <= 0)
        return 1;
    TLegalMoves moves;
    position.GenerateLegalMoves(moves);
    // Depth 1 returns the move count without making the moves; depth 0 or below counts the current
    // position as one leaf.
    if (depth == 1)
        return uint64_t(moves.Count);
    uint64_t nodes = 0;
    for (int i = 0; i < moves.Count; ++i) {
        const int captured = position.MakeMove(moves.Moves[i]);
        // The side is flipped by hand around the recursion and flipped back before UnmakeMove
        // restores the board.
        position.m_Side ^= 1;
        nodes += Perft(position, depth - 1);
        position.m_Side ^= 1;
        position.UnmakeMove(moves.Moves[i], captured);
    }
    return nodes;
}

std::vector<std::pair<int, uint64_t>> PerftDivide(TccPosition& position, int depth) {
    std::vector<std::pair<int, uint64_t>> result;
    TLegalMoves moves;
    position.GenerateLegalMoves(moves);
    for (int i = 0; i < moves.Count; ++i) {
        const int captured = position.MakeMove(moves.Moves[i]);
        position.m_Side ^= 1;
        // A depth of 1 gives each first move a count of 1, since Perft returns 1 for depth 0.
        result.emplace_back(moves.Moves[i], Perft(position, depth - 1));
        position.m_Side ^= 1;
        position.UnmakeMove(moves.Moves[i], captured);
    }
    return result;
}
