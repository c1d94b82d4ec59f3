/*
 * Keeps a 90-entry grid of piece codes with counters, and from it checks plausibility and
 * orientation, finds the single move between two grids and writes a FEN board field. CheckBoard
 * recounts before checking, but FindMove reads the counters as they stand, so both boards must
 * have been counted first.
 */
#include "link/link_board.h"

#include <algorithm>

namespace {

// Code k prints as the letter at k - 1, so code 1 gives K and code 8 gives k, matching
// kRedKingCode and kBlackKingCode.
constexpr char kPieceLetters[] = "KABNRCPkabnrcp";

// Most pieces of each code a game can hold: kings 1, officers 2, pawns 5.
constexpr int kMostOfCode[15] = {0, 1, 2, 2, 2, 2, 2, 5, 1, 2, 2, 2, 2, 2, 5};

} // namespace

void TLinkBoard::Clear() {
    Codes.fill(0);
    Counts.fill(0);
}

void TLinkBoard::Count() {
    Counts.fill(0);
    for (int code : Codes)
        if (code >= 1 && code <= 14) {
            ++Counts[0];
            ++Counts[size_t(code)];
        }
}

void TLinkBoard::Rotate() {
    // Reversing the row-major array sends index i to 89 - i, which turns the 10 by 9 grid half a
    // turn: the top-left 0 becomes the bottom-right 89.
    std::reverse(Codes.begin(), Codes.end());
}

int SquareToIndex(int square) {
    // Undoes IndexToSquare: 203 gives rank 12 - 3 = 9 and file 11 - 3 = 8, so index 89; 60 has
    // file 9 and gives -1.
    const int rank = square / 16 - 3, file = square % 16 - 3;
    if (square < 0 || rank < 0 || rank > 9 || file < 0 || file > 8)
        return -1;
    return rank * 9 + file;
}

std::optional<int> CheckBoard(TLinkBoard& board) {
    board.Count();
    int redKing = -1;
    for (int i = 0; i < kLinkSquares; ++i)
        if (board.Codes[size_t(i)] == kRedKingCode)
            redKing = i;
    // Exactly one king each (kings count as "at most one" and must be there).
    if (board.Counts[kRedKingCode] != 1 || board.Counts[kBlackKingCode] != 1)
        return std::nullopt;
    for (int code = 1; code <= 14; ++code)
        if (board.Counts[size_t(code)] > kMostOfCode[code])
            return std::nullopt;
    // The lone red king's index decides: index 4 on the top row gives 1, index 85 on the bottom
    // row gives 0.
    return redKing <= 45 ? 1 : 0;
}

std::optional<TLinkMove> FindMove(const TLinkBoard& before, const TLinkBoard& after) {
    // A capture lowers the total by one; a larger drop, or any code count that grows, is not a
    // move.
    if (after.Counts[0] < before.Counts[0] - 1)
        return std::nullopt;
    for (size_t k = 0; k < after.Counts.size(); ++k)
        if (after.Counts[k] > before.Counts[k])
            return std::nullopt;
    int changed[2];
    int count = 0;
    for (int i = 0; i < kLinkSquares; ++i)
        if (before.Codes[size_t(i)] != after.Codes[size_t(i)]) {
            if (count == 2)
                return std::nullopt;
            changed[count++] = i;
        }
    if (count != 2)
        return std::nullopt;
    // The square left empty is the origin; a capture's target changes code but stays occupied, so
    // it is the destination.
    const bool firstEmpty = after.Codes[size_t(changed[0])] == 0;
    const bool secondEmpty = after.Codes[size_t(changed[1])] == 0;
    if (firstEmpty == secondEmpty)
        return std::nullopt;
    return firstEmpty ? TLinkMove{changed[0], changed[1]} : TLinkMove{changed[1], changed[0]};
}

QString BoardToFen(const TLinkBoard& board) {
    QString text;
    text.reserve(92);
    for (int row = 0; row < 10; ++row) {
        int empty = 0;
        for (int column = 0; column < 9; ++column) {
            const int code = board.Codes[size_t(row * 9 + column)];
            if (code < 1 || code > 14) {
                ++empty;
                continue;
            }
            if (empty > 0)
                text += QChar(u'0' + empty);
            empty = 0;
            text += QLatin1Char(kPieceLetters[code - 1]);
        }
        if (empty > 0)
            text += QChar(u'0' + empty);
        if (row < 9)
            text += QLatin1Char('/');
    }
    text += QLatin1Char(' ');
    return text;
}
