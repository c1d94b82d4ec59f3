#pragma once

#include <QString>
#include <array>
#include <optional>

// A board as the link reads it: 90 piece codes (0 empty, 1..14 for "KABNRCPkabnrcp"), index
// i row-major from the top-left, and 15 counters (0: all pieces, k: pieces of code k).
struct TLinkBoard {
    std::array<int, 90> Codes{};
    std::array<int, 15> Counts{};

    void Clear();
    // Recounts the counters from the codes.
    void Count();
    // Turns the board by 180 degrees; the counters stay.
    void Rotate();
};

inline constexpr int kLinkSquares = 90;
inline constexpr int kRedKingCode = 1;
inline constexpr int kBlackKingCode = 8;

// The 256-square number of intersection index i, and back (-1 off the board).
constexpr int IndexToSquare(int index) {
    return (index / 9 + 3) * 16 + (index % 9 + 3);
}
int SquareToIndex(int square);

// Counts the pieces and tells whether the board can be a game: one king each, at most two of
// each officer, at most five pawns a side. The answer is the orientation: 1 when red stands at
// the top (its king at index 45 or above the middle), else 0; nullopt when not plausible.
std::optional<int> CheckBoard(TLinkBoard& board);

struct TLinkMove {
    int From = 0; // intersection indices
    int To = 0;
};

// The one move that turns before into after, if that is what happened: two intersections
// changed, one emptied and one occupied, nothing appeared and at most one piece went.
std::optional<TLinkMove> FindMove(const TLinkBoard& before, const TLinkBoard& after);

// The FEN board field of the codes followed by one blank (no side letter).
QString BoardToFen(const TLinkBoard& board);

// Whether code is one of Red's pieces.
constexpr bool IsRedCode(int code) {
    return code >= 1 && code <= 7;
}
