#pragma once

#include <cstddef>
#include <cstdint>

// One entry per fuzz target; the libFuzzer mains and the seed regression test call them.
int FuzzPgnLoader(const uint8_t* data, size_t size);
int FuzzPgnTree(const uint8_t* data, size_t size);
int FuzzMxqLoader(const uint8_t* data, size_t size);
int FuzzXqfLoader(const uint8_t* data, size_t size);
int FuzzSetFen(const uint8_t* data, size_t size);
int FuzzPastedPosition(const uint8_t* data, size_t size);
int FuzzPastedGameList(const uint8_t* data, size_t size);
