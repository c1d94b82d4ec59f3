#pragma once

#include "position/notation.h"
#include "position/tcc_position.h"

#include <gtest/gtest.h>
#include <string>

using tcc::MoveDst;
using tcc::MoveSrc;

// Square of a coordinate such as "h2".
inline int Sq(const char* coord) {
    return MoveSrc(CoordToMove(std::string(coord) + coord));
}
inline int Move(const char* coord) {
    return CoordToMove(coord);
}

// A position set from a FEN that must be readable.
inline TccPosition PositionOf(const std::string& fen) {
    TccPosition position;
    EXPECT_TRUE(position.SetFen(fen)) << fen;
    return position;
}
