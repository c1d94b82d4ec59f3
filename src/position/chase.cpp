#include "position/chase.h"

#include "position/tcc_position.h"

#include <array>

using namespace tcc;

namespace {

// For each attacker (slot low bits) the targets it chases (a bit per target slot low bits).
using TChasePairs = std::array<uint16_t, 16>;

bool HasCrossedRiver(int slot, int sq) {
    return SideOfSlot(slot) == kRed ? !InRedHalf(sq) : InRedHalf(sq);
}

// A weaker piece attacking a stronger one chases it even when it is protected.
bool ChasesEvenProtected(Kind attacker, Kind target) {
    switch (attacker) {
    case Kind::Knight:
    case Kind::Cannon:
        return target == Kind::Rook;
    case Kind::Advisor:
    case Kind::Bishop:
        return target == Kind::Rook || target == Kind::Knight || target == Kind::Cannon;
    default:
        return false;
    }
}

bool LegalFor(TccPosition& p, int side, int src, int dst) {
    const int saved = p.m_Side;
    p.m_Side = side;
    const bool legal = p.IsLegalMove(src, dst);
    p.m_Side = saved;
    return legal;
}

// Protected: once the attacker has taken on `to`, the owner of the piece there can legally take
// back. Legality settles pins and the facing kings: a pinned protector protects nothing.
bool IsProtected(TccPosition& p, int from, int to) {
    const int owner = SideOfSlot(p.m_Squares[to]);
    const int move = MoveCode(from, to);
    const int captured = p.MakeMove(move);
    bool found = false;
    for (int slot = SideTag(owner); slot < SideTag(owner) + 16 && !found; ++slot) {
        const int sq = p.m_Pieces[slot];
        found = sq != 0 && LegalFor(p, owner, sq, to);
    }
    p.UnmakeMove(move, captured);
    return found;
}

// Could `side` take on `to`. While it is in check every capture that does not end the check is
// illegal; its attacks are then those that would be legal but for that check, so that escaping a
// check does not count as a new attack on every piece it bore on.
bool Attacks(TccPosition& p, int side, int from, int to, bool inCheck) {
    const int saved = p.m_Side;
    p.m_Side = side;
    bool attacks = p.IsPseudoLegalMove(from, to);
    if (attacks && !inCheck) {
        const int captured = p.MakeMove(MoveCode(from, to));
        attacks = !p.IsChecked(side);
        p.UnmakeMove(MoveCode(from, to), captured);
    }
    p.m_Side = saved;
    return attacks;
}

TChasePairs ChasePairs(TccPosition& p, int side) {
    TChasePairs pairs{};
    const bool inCheck = p.IsChecked(side);
    const int tag = SideTag(side), otherTag = SideTag(1 - side);
    // Advisors to cannons: the king and the pawns never chase.
    for (int attacker = tag + 1; attacker <= tag + 10; ++attacker) {
        const int from = p.m_Pieces[attacker];
        if (from == 0)
            continue;
        const Kind kind = KindOfSlot(attacker);
        for (int target = otherTag + 1; target < otherTag + 16; ++target) {
            const int to = p.m_Pieces[target];
            if (to == 0 || !Attacks(p, side, from, to, inCheck))
                continue;
            const Kind targetKind = KindOfSlot(target);
            if (targetKind == Kind::Pawn && !HasCrossedRiver(target, to))
                continue;
            bool chase = true;
            if (!ChasesEvenProtected(kind, targetKind)) {
                const bool exchange = kind == targetKind && LegalFor(p, 1 - side, to, from);
                chase = !exchange && !IsProtected(p, from, to);
            }
            if (chase)
                pairs[size_t(attacker & 15)] |= uint16_t(1u << (target & 15));
        }
    }
    return pairs;
}

} // namespace

uint16_t ChasedPieces(TccPosition& position, int move) {
    const int side = position.m_Side;
    const TChasePairs before = ChasePairs(position, side);
    const int captured = position.MakeMove(move);
    const TChasePairs after = ChasePairs(position, side);
    position.UnmakeMove(move, captured);
    uint16_t chased = 0;
    for (size_t i = 0; i < after.size(); ++i)
        chased |= uint16_t(after[i] & ~before[i]);
    return chased;
}
