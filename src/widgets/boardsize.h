#pragma once

#include <array>
#include <cstdint>

// The three sizes of the board family, with the geometry that pictures and widgets share.
// Plain C++ so that the picture generator and the headless tests use the same numbers.
enum class TBoardSize : std::uint8_t { bsSmall = 0, bsMedium = 1, bsLarge = 2 };

inline constexpr int kBoardSizeCount = 3;
inline constexpr int kBoardColumns = 9;
inline constexpr int kBoardRows = 10;
inline constexpr int kIntersectionCount = kBoardColumns * kBoardRows;
inline constexpr int kLampSize = 16;

struct TPointI {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const TPointI&) const = default;
};

struct TBoardGeometry {
    int width; // board widget
    int height;
    int pitch;    // distance between intersections; also the side of a piece picture
    int origin;   // top-left of the piece picture at column 0, row 0 (both axes)
    int boxWidth; // piece box widget
    int boxHeight;

    constexpr int ClickDiameter() const { return pitch - 2; }
    // Centre of the intersection at a drawn column and row.
    constexpr TPointI Intersection(int column, int row) const {
        return {origin + pitch / 2 + pitch * column, origin + pitch / 2 + pitch * row};
    }
    // Top-left of the piece picture at drawn index 0..89.
    constexpr TPointI PiecePoint(int index) const {
        return {origin + pitch * (index % kBoardColumns), origin + pitch * (index / kBoardColumns)};
    }
    // Lamps: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    constexpr TPointI Lamp(int corner) const {
        const int right = width - 8 - kLampSize;
        const int bottom = height - 8 - kLampSize;
        return {corner % 2 == 0 ? 8 : right, corner < 2 ? 8 : bottom};
    }
};

inline constexpr std::array<TBoardGeometry, kBoardSizeCount> kBoardGeometry{{
    {292, 318, 26, 29, 106, 210},
    {432, 472, 40, 36, 162, 322},
    {572, 626, 54, 43, 218, 434},
}};

constexpr const TBoardGeometry& BoardGeometry(TBoardSize size) {
    return kBoardGeometry[static_cast<int>(size)];
}

// Square (16 x 16 numbering, ranks 3..12, files 3..11) of intersection index 0..89 in the
// normal orientation; index 0 is the top-left corner 0x33.
constexpr int SquareOfIndex(int index) {
    return (index / kBoardColumns + 3) * 16 + index % kBoardColumns + 3;
}

// Intersection index of a square, or -1 when the square is off the board.
constexpr int IndexOfSquare(int square) {
    const int rank = square >> 4;
    const int file = square & 15;
    if (square < 0 || square > 255 || rank < 3 || rank > 12 || file < 3 || file > 11) {
        return -1;
    }
    return (rank - 3) * kBoardColumns + file - 3;
}

// Drawn index of a square, turned by 180 degrees when reverse; -1 off the board.
constexpr int DrawnIndexOfSquare(int square, bool reverse) {
    const int index = IndexOfSquare(square);
    return index < 0 || !reverse ? index : kIntersectionCount - 1 - index;
}

// First intersection whose click circle (from the picture point + 1, diameter pitch - 2)
// holds the point, or -1 between intersections.
constexpr int IndexAtPoint(const TBoardGeometry& geometry, int x, int y) {
    const int diameter = geometry.ClickDiameter();
    for (int index = 0; index < kIntersectionCount; ++index) {
        const TPointI corner = geometry.PiecePoint(index);
        // Twice the offsets from the circle's centre keep the test in integers.
        const int dx = 2 * (x - corner.x - 1) - diameter + 1;
        const int dy = 2 * (y - corner.y - 1) - diameter + 1;
        if (dx * dx + dy * dy <= diameter * diameter) {
            return index;
        }
    }
    return -1;
}

static_assert(SquareOfIndex(0) == 0x33 && SquareOfIndex(89) == 0xCB);
static_assert(IndexOfSquare(0xCB) == 89 && IndexOfSquare(0x32) == -1);
static_assert(kBoardGeometry[0].Intersection(0, 0) == TPointI{42, 42});
static_assert(kBoardGeometry[2].Lamp(3) == TPointI{548, 602});
static_assert(kBoardGeometry[1].Lamp(1) == TPointI{408, 8});
