#pragma once

#include "position/board.h"

// Where a piece of each kind can ever stand in a game. Kings and advisors never leave their
// palace, advisors keep to its five points, bishops to their seven points in their own half,
// and a pawn in its own half stands only on its start point or the one before it; knights,
// rooks and cannons go anywhere.

namespace tcc {

constexpr bool CanStandOn(int side, Kind kind, int sq) {
    if (!OnBoard(sq))
        return false;
    // Seen from Red: Black's squares turn half a circle, which keeps the parity of the file.
    const int own = side == kRed ? sq : RotateSquare(sq);
    const int rank = RankOf(own), file = FileOf(own);
    const bool ownHalf = InRedHalf(own);
    switch (kind) {
    case Kind::King:
        return ownHalf && InPalace(own);
    case Kind::Advisor:
        return ownHalf && InPalace(own) && (rank + file) % 2 == 0;
    case Kind::Bishop:
        return ownHalf && rank % 2 == 0 && (file - kFileLeft) % 2 == 0 &&
               (rank / 2 + (file - kFileLeft) / 2) % 2 == 1;
    case Kind::Pawn:
        return !ownHalf || ((rank == 8 || rank == 9) && (file - kFileLeft) % 2 == 0);
    case Kind::Knight:
    case Kind::Rook:
    case Kind::Cannon:
        return true;
    case Kind::None:
        break;
    }
    return false;
}

} // namespace tcc
