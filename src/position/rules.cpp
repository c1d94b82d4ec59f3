/*
 * Decides check and move legality for the side to move. IsChecked inspects only the opposing
 * pieces that could reach the king. IsPseudoLegalMove tests a move's shape and blockers from the
 * same tables. CheckedAfter makes the move, asks IsChecked about the mover, and undoes it, since
 * MakeMove does not switch the side.
 */
#include "position/tcc_position.h"

using namespace tcc;

namespace {

constexpr bool IsPawnOf(int slot, int tag) {
    return slot >= tag + 11 && slot < tag + 16;
}

} // namespace

// Looks only at the pieces that could attack the king, with the line tables for sliders.
bool TccPosition::IsChecked(int side) const {
    const int k = m_Pieces[SideTag(side)];
    if (k == 0)
        return false;
    const int tag = SideTag(1 - side);
    const int kr = RankOf(k), kf = FileOf(k);
    const TSlideEntry& onFile = m_Tables->FileSlide[kr - kRankTop][m_BitFiles[kf]];
    const TSlideEntry& onRank = m_Tables->RankSlide[kf - kFileLeft][m_BitRanks[kr]];

    const int other = m_Pieces[tag];
    // Kings facing on one file count as check: the other king must be the first piece met along
    // the file from this one.
    if (other != 0 && FileOf(other) == kf && (onFile.RookCapMask >> (RankOf(other) - kRankTop)) & 1)
        return true;
    for (int slot = tag + 5; slot <= tag + 6; ++slot) {
        const int sq = m_Pieces[slot];
        if (sq == 0)
            continue;
        // A nonzero leg offset means k - sq is a knight jump, which lands only when the leg square
        // next to the knight is empty.
        const int leg = KnightLegOffset(*m_Tables, k - sq);
        if (leg != 0 && m_Squares[sq + leg] == 0)
            return true;
    }
    // Rooks (slots 7, 8) use the rook capture squares, cannons (9, 10) the cannon ones.
    for (int slot = tag + 7; slot <= tag + 10; ++slot) {
        const int sq = m_Pieces[slot];
        if (sq == 0)
            continue;
        const bool rook = slot <= tag + 8;
        if (FileOf(sq) == kf) {
            const uint16_t mask = rook ? onFile.RookCapMask : onFile.CannonCapMask;
            // Bits are line indexes seen from the king: a rook must be the first piece met, a
            // cannon the first after exactly one screen.
            if ((mask >> (RankOf(sq) - kRankTop)) & 1)
                return true;
        } else if (RankOf(sq) == kr) {
            const uint16_t mask = rook ? onRank.RookCapMask : onRank.CannonCapMask;
            if ((mask >> (FileOf(sq) - kFileLeft)) & 1)
                return true;
        }
    }
    // IsPawnOf tests the occupant's slot number; an opposing pawn beside the king, or on the
    // adjacent square toward the opponent, gives check.
    if (IsPawnOf(m_Squares[k - 1], tag) || IsPawnOf(m_Squares[k + 1], tag))
        return true;
    return IsPawnOf(m_Squares[side == kRed ? k - 16 : k + 16], tag);
}

bool TccPosition::CheckedAfter(int move) {
    const int captured = MakeMove(move);
    const bool checked = IsChecked(m_Side);
    UnmakeMove(move, captured);
    return checked;
}

bool TccPosition::IsLegalMove(int src, int dst) {
    return IsPseudoLegalMove(src, dst) && !CheckedAfter(MoveCode(src, dst));
}

bool TccPosition::IsPseudoLegalMove(int src, int dst) const {
    if (!OnBoard(src) || !OnBoard(dst))
        return false;
    const int piece = m_Squares[src], target = m_Squares[dst];
    // Rejects an empty source, a piece of the side not to move, and a target holding one of the
    // mover's own pieces.
    if (piece == 0 || SideOfSlot(piece) != m_Side || (target != 0 && SideOfSlot(target) == m_Side))
        return false;
    const TMoveTables& t = *m_Tables;
    bool reachable = false;
    switch (KindOfSlot(piece)) {
    case Kind::King:
        reachable = InPalace(dst) && SpanClass(t, dst - src) == 1;
        break;
    case Kind::Advisor:
        reachable = InPalace(dst) && SpanClass(t, dst - src) == 2;
        break;
    case Kind::Bishop:
        reachable = InRedHalf(src) == InRedHalf(dst) && SpanClass(t, dst - src) == 3 &&
                    m_Squares[(src + dst) / 2] == 0;
        break;
    case Kind::Knight: {
        const int leg = KnightLegOffset(t, dst - src);
        reachable = leg != 0 && m_Squares[src + leg] == 0;
        break;
    }
    case Kind::Rook:
    case Kind::Cannon: {
        const TSlideEntry* e = nullptr;
        int index = 0;
        if (RankOf(src) == RankOf(dst)) {
            e = &t.RankSlide[FileOf(src) - kFileLeft][m_BitRanks[RankOf(src)]];
            index = FileOf(dst) - kFileLeft;
        } else if (FileOf(src) == FileOf(dst)) {
            e = &t.FileSlide[RankOf(src) - kRankTop][m_BitFiles[FileOf(src)]];
            index = RankOf(dst) - kRankTop;
        } else {
            return false;
        }
        const bool rook = KindOfSlot(piece) == Kind::Rook;
        // An empty target must be a free square before the first piece; an occupied one, already
        // known to be the opponent's, must be the rook or cannon capture index.
        const uint16_t mask =
            target == 0 ? e->NonCapMask : (rook ? e->RookCapMask : e->CannonCapMask);
        reachable = (mask >> index) & 1;
        break;
    }
    case Kind::Pawn:
        // Sideways steps need the destination in the far half. Such a step keeps the rank, so this
        // is also the half the pawn stands in.
        if (m_Side == kRed)
            reachable = dst == src - 16 || ((dst == src - 1 || dst == src + 1) && !InRedHalf(dst));
        else
            reachable = dst == src + 16 || ((dst == src - 1 || dst == src + 1) && InRedHalf(dst));
        break;
    case Kind::None:
        break;
    }
    return reachable;
}
