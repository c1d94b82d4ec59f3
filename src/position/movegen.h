#pragma once

#include "position/tcc_position.h"

#include <cstdint>
#include <utility>
#include <vector>

// Leaf nodes of the legal move tree of the given depth from the current position.
uint64_t Perft(TccPosition& position, int depth);
// Perft below each legal first move, in generation order.
std::vector<std::pair<int, uint64_t>> PerftDivide(TccPosition& position, int depth);
