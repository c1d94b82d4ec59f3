#pragma once

#include "position/board.h"

#include <cstdint>

// Move tables shared by every position, built once in the process. Leaper destinations are
// listed per square (0-terminated); sliding moves are looked up by the occupancy word of the
// rank or file. Line indexes run 0..8 along a rank (file - 3) and 0..9 along a file (rank - 3).

namespace tcc {

// What a rook or cannon on one line index sees for one occupancy pattern.
struct TSlideEntry {
    uint16_t NonCapMask;    // empty line indexes reachable before the first piece
    uint16_t RookCapMask;   // the first occupied index in each direction
    uint16_t CannonCapMask; // the first occupied index after exactly one screen
    int8_t RookCap[2];      // toward lower / higher index; -1 none
    int8_t CannonCap[2];
};

struct TMoveTables {
    uint8_t KingMoves[256][8];
    uint8_t AdvisorMoves[256][8];
    uint8_t BishopMoves[256][8];
    uint8_t BishopEyes[256][8];
    uint8_t KnightMoves[256][12];
    uint8_t KnightLegs[256][12];
    uint8_t PawnMoves[2][256][4];
    TSlideEntry RankSlide[9][512];
    TSlideEntry FileSlide[10][1024];

    // Span class of dst - src + 256: 1 king step, 2 advisor step, 3 bishop step, 0 otherwise.
    int8_t Span[512];
    // Offset of the knight's leg square for a knight difference dst - src + 256; 0 if none.
    int8_t KnightLeg[512];

    static const TMoveTables& Get();
};

inline int SpanClass(const TMoveTables& t, int diff) {
    return t.Span[diff + 256];
}
inline int KnightLegOffset(const TMoveTables& t, int diff) {
    return t.KnightLeg[diff + 256];
}

} // namespace tcc
