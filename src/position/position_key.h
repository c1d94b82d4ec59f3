#pragma once

#include "position/board.h"

#include <cstdint>
#include <string>

// 64-bit position keys by which the opening book finds positions, with their left-right mirror.

// Random values per piece type (0..13) and square; fixed data that books depend on.
extern const uint64_t PieceKeyTable[14][256];
// Mixed in when Red is to move.
constexpr uint64_t SideKey = 0xA0CE2AF90C452F58ULL;

struct TPositionKeys {
    uint64_t Key = 0;
    uint64_t MirrorKey = 0; // key of the left-right mirror image
};

TPositionKeys ComputePositionKeys(const tcc::TPieces& pieces, int side);
// The move with both squares mirrored left-right.
int MirrorMove(int move);
// 16 upper-case hexadecimal digits, the form in which keys are stored.
std::string KeyToText(uint64_t key);
