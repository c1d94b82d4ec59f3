#include "position/notation.h"
#include "position/tcc_position.h"

#include <algorithm>
#include <cstdlib>

using namespace tcc;

namespace {

// Every advisor and bishop move with its code, as Red plays it; Black's is the same code on
// the turned board.
struct TFixedCode {
    std::string_view code;
    std::string_view redMove;
};
constexpr TFixedCode kFixedCodes[] = {
    {"A4-5", "f2e1"}, {"A4+5", "f0e1"}, {"A5-4", "e1f0"}, {"A5+4", "e1f2"}, {"A5-6", "e1d0"},
    {"A5+6", "e1d2"}, {"A6-5", "d2e1"}, {"A6+5", "d0e1"}, {"B1-3", "i2g0"}, {"B1+3", "i2g4"},
    {"B3-1", "g4i2"}, {"B3+1", "g0i2"}, {"B3-5", "g4e2"}, {"B3+5", "g0e2"}, {"B5-3", "e2g0"},
    {"B5+3", "e2g4"}, {"B5-7", "e2c0"}, {"B5+7", "e2c4"}, {"B7-5", "c4e2"}, {"B7+5", "c0e2"},
    {"B7-9", "c4a2"}, {"B7+9", "c0a2"}, {"B9-7", "a2c0"}, {"B9+7", "a2c4"},
};

// The mover's view: file 0..8 from its right, rank 0..9 from the far back rank.
struct TView {
    int file;
    int rank;
    int Code() const { return file * 16 + rank; }
};

TView ViewOf(int sq, int side) {
    if (side == kBlack)
        sq = RotateSquare(sq);
    return {kFileRight - FileOf(sq), RankOf(sq) - kRankTop};
}

int SquareOfView(TView v, int side) {
    if (v.file < 0 || v.file > 8 || v.rank < 0 || v.rank > 9)
        return 0;
    const int sq = MakeSquare(v.rank + kRankTop, kFileRight - v.file);
    return side == kBlack ? RotateSquare(sq) : sq;
}

Kind KindOfLetter(char c) {
    if (c >= '1' && c <= '7')
        return Kind(c - '1');
    switch (c & ~0x20) {
    case 'K':
        return Kind::King;
    case 'A':
        return Kind::Advisor;
    case 'B':
    case 'E':
        return Kind::Bishop;
    case 'H':
    case 'N':
        return Kind::Knight;
    case 'R':
        return Kind::Rook;
    case 'C':
        return Kind::Cannon;
    case 'P':
        return Kind::Pawn;
    default:
        return Kind::None;
    }
}

// Index into the sorted tandem list for a position mark; -1 for no mark.
int MarkIndex(char c) {
    if (c >= 'a' && c <= 'e')
        return c - 'a';
    switch (c) {
    case '+':
        return 0;
    case '.':
    case '=':
        return 1;
    case '-':
        return 2;
    default:
        return -1;
    }
}

// Destination in view coordinates for direction mark `dir` and numeral `n`.
TView Destination(TView from, Kind kind, char dir, int n) {
    if (kind == Kind::Knight) {
        const int df = std::abs(n - 1 - from.file);
        if (dir == '+')
            return {n - 1, from.rank + df - 3};
        if (dir == '-')
            return {n - 1, from.rank - df + 3};
        return {n - 1, from.rank};
    }
    switch (dir) {
    case '+':
        return {from.file, from.rank - n};
    case '-':
        return {from.file, from.rank + n};
    case '.':
    case '=':
        return {n - 1, from.rank};
    default:
        return from;
    }
}

// The most slots of one kind (the pawns).
constexpr int kMaxSlotsOfKind = 5;

} // namespace

int TccPosition::LetterCodeToMove(std::string_view text) {
    if (text.size() != 4)
        return 0;
    char code[4] = {text[0], text[1], text[2], text[3]};
    if (code[0] == 'a' || code[0] == '2')
        code[0] = 'A';
    else if (code[0] == '3' || code[0] == 'E' || code[0] == 'b' || code[0] == 'e')
        code[0] = 'B';
    for (const TFixedCode& fixed : kFixedCodes) {
        if (std::string_view(code, 4) != fixed.code)
            continue;
        const int move = CoordToMove(fixed.redMove);
        if (m_Side == kRed)
            return move;
        return MoveCode(RotateSquare(MoveSrc(move)), RotateSquare(MoveDst(move)));
    }

    const bool markFirst = std::string_view("+-.=").find(code[0]) != std::string_view::npos;
    const Kind kind = KindOfLetter(markFirst ? code[1] : code[0]);
    const char second = markFirst ? code[0] : code[1];
    if (kind == Kind::None || code[3] < '1' || code[3] > '9')
        return 0;
    return ResolvePiece(m_Side, kind, second, code[2], code[3] - '0');
}

// Finds the moving piece of `kind` named by a position mark or a file digit and builds the move.
int TccPosition::ResolvePiece(int side, Kind kind, char second, char dir, int n) {
    const int first = FirstSlot(side, kind);
    const int mark = MarkIndex(second);
    auto moveFrom = [&](int src) {
        const int dst = SquareOfView(Destination(ViewOf(src, side), kind, dir, n), side);
        return dst == 0 ? 0 : MoveCode(src, dst);
    };

    if (mark < 0) {
        if (kind == Kind::King)
            return m_Pieces[first] == 0 ? 0 : moveFrom(m_Pieces[first]);
        if (kind == Kind::Advisor || kind == Kind::Bishop || second < '1' || second > '9')
            return 0;
        // Records often name one of two pieces on a file by the file alone: when the first
        // one cannot make the move, a later one that can is the piece meant.
        int chosen = 0;
        bool seen = false;
        for (int slot = first; slot < first + SlotCount(kind); ++slot) {
            const int sq = m_Pieces[slot];
            if (sq == 0 || ViewOf(sq, side).file != second - '1')
                continue;
            const int move = moveFrom(sq);
            if (move != 0 && IsLegalMove(MoveSrc(move), MoveDst(move)))
                return move;
            if (!seen)
                chosen = move;
            seen = true;
        }
        return chosen;
    }

    if (kind == Kind::King || kind == Kind::Advisor || kind == Kind::Bishop)
        return 0;
    int tandem[kMaxSlotsOfKind];
    size_t count = 0;
    for (int slot = first; slot < first + SlotCount(kind); ++slot) {
        const int sq = m_Pieces[slot];
        if (sq == 0)
            continue;
        for (int other = first; other < first + SlotCount(kind); ++other) {
            if (other != slot && m_Pieces[other] != 0 &&
                ViewOf(m_Pieces[other], side).file == ViewOf(sq, side).file) {
                tandem[count++] = sq;
                break;
            }
        }
    }
    std::sort(tandem, tandem + count,
              [side](int a, int b) { return ViewOf(a, side).Code() < ViewOf(b, side).Code(); });
    const size_t index = (count == 2 && second == '-') ? 1 : size_t(mark);
    return index < count ? moveFrom(tandem[index]) : 0;
}

int TccPosition::ChineseTextToMove(std::string_view text) {
    const int move = LetterCodeToMove(ChineseToLetterCode(text));
    return move != 0 && IsLegalMove(MoveSrc(move), MoveDst(move)) ? move : 0;
}
