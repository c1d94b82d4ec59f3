#pragma once

#include <array>
#include <cstdint>

// Squares, piece slots and the static per-slot tables shared by the whole program.
// A square is rank * 16 + file on a 16 x 16 grid; the board is ranks 3..12, files 3..11.
// A piece slot is 16..31 for Red and 32..47 for Black; 0 means no piece.

namespace tcc {

constexpr int kRed = 0;
constexpr int kBlack = 1;

constexpr int kRankTop = 3;     // Black's back rank
constexpr int kRankBottom = 12; // Red's back rank
constexpr int kFileLeft = 3;    // coordinate file a
constexpr int kFileRight = 11;  // coordinate file i

// Piece kinds regardless of colour, in slot order.
enum class Kind : int8_t { None = -1, King, Advisor, Bishop, Knight, Rook, Cannon, Pawn };

constexpr int RankOf(int sq) {
    return sq >> 4;
}
constexpr int FileOf(int sq) {
    return sq & 15;
}
constexpr int MakeSquare(int rank, int file) {
    return (rank << 4) | file;
}
constexpr bool OnBoard(int sq) {
    return sq >= 0 && sq < 256 && RankOf(sq) >= kRankTop && RankOf(sq) <= kRankBottom &&
           FileOf(sq) >= kFileLeft && FileOf(sq) <= kFileRight;
}
// Red's half is ranks 8..12, exactly the squares with bit 0x80.
constexpr bool InRedHalf(int sq) {
    return (sq & 0x80) != 0;
}
constexpr bool InPalace(int sq) {
    const int rank = RankOf(sq), file = FileOf(sq);
    return file >= 6 && file <= 8 && ((rank >= 3 && rank <= 5) || (rank >= 10 && rank <= 12));
}
// The square seen from the other side of the board (180-degree turn).
constexpr int RotateSquare(int sq) {
    return 254 - sq;
}
// Left-right mirror: file f becomes 14 - f; off-board squares map to 0.
constexpr int MirrorSquare(int sq) {
    return OnBoard(sq) ? MakeSquare(RankOf(sq), 14 - FileOf(sq)) : 0;
}

// The colour bit of a side's slots: 16 Red, 32 Black.
constexpr int SideTag(int side) {
    return 16 + (side << 4);
}

constexpr int MoveSrc(int move) {
    return move >> 8;
}
constexpr int MoveDst(int move) {
    return move & 0xFF;
}
constexpr int MoveCode(int src, int dst) {
    return (src << 8) | dst;
}

// Letters by piece type, upper case Red: type 0..13.
constexpr char kTypeLetters[] = "KABNRCPkabnrcp";
// Letter of each slot; 'Z' for slots 0..15.
constexpr char kSlotLetters[] = "ZZZZZZZZZZZZZZZZKAABBNNRRCCPPPPPkaabbnnrrccppppp";

constexpr std::array<int8_t, 16> kKindOfLowBits = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 6, 6};
constexpr std::array<int8_t, 7> kFirstLowBits = {0, 1, 3, 5, 7, 9, 11};
constexpr std::array<int8_t, 7> kSlotCount = {1, 2, 2, 2, 2, 2, 5};

constexpr bool IsSlot(int slot) {
    return slot >= 16 && slot < 48;
}
constexpr int SideOfSlot(int slot) {
    return IsSlot(slot) ? (slot >> 5) : -1;
}
constexpr Kind KindOfSlot(int slot) {
    return IsSlot(slot) ? Kind(kKindOfLowBits[slot & 15]) : Kind::None;
}
// Type 0..13 in the order of kTypeLetters; -1 for slots 0..15.
constexpr int TypeOfSlot(int slot) {
    return IsSlot(slot) ? SideOfSlot(slot) * 7 + int(KindOfSlot(slot)) : -1;
}
// The other slot of the same kind and colour; kings and pawns map to themselves.
constexpr int PartnerOfSlot(int slot) {
    if (!IsSlot(slot))
        return -1;
    const int low = slot & 15;
    if (low == 0 || low >= 11)
        return slot;
    return (low & 1) ? slot + 1 : slot - 1;
}
constexpr int FirstSlot(int side, Kind kind) {
    return SideTag(side) + kFirstLowBits[int(kind)];
}
constexpr int SlotCount(Kind kind) {
    return kSlotCount[int(kind)];
}

// Red files count from Red's right (file i is 1), Black's from Black's right (file a is 1).
constexpr int SideFileNumber(int side, int file) {
    return side == kRed ? 12 - file : file - 2;
}

using TSquares = std::array<uint8_t, 256>;
using TPieces = std::array<uint8_t, 48>;

} // namespace tcc
