/*
 * Builds one zeroed table object, once, which the move generator and rule checks read instead of
 * working moves out. Leaper rows list destinations up to a zero byte, and bishops and knights have
 * a parallel row of eye or leg squares that must be empty. Slider entries cover every occupancy
 * word of a rank or file. Span and KnightLeg classify a bare square difference.
 */
#include "position/move_tables.h"

#include <cstring>

namespace tcc {

namespace {

constexpr int kKingSteps[4] = {-16, -1, 1, 16};
constexpr int kAdvisorSteps[4] = {-17, -15, 15, 17};
constexpr int kKnightDiffs[8] = {-33, -31, -18, 14, -14, 18, 31, 33};
constexpr int kKnightLegs[8] = {-16, -16, -1, -1, 1, 1, 16, 16};

// Every row has more room than it can fill, so a zero end mark always follows its last
// destination.
void BuildLeapers(TMoveTables& t) {
    for (int sq = 0; sq < 256; ++sq) {
        if (!OnBoard(sq))
            continue;
        int n = 0;
        for (int step : kKingSteps)
            if (InPalace(sq) && InPalace(sq + step))
                t.KingMoves[sq][n++] = uint8_t(sq + step);
        n = 0;
        for (int step : kAdvisorSteps)
            if (InPalace(sq) && InPalace(sq + step))
                t.AdvisorMoves[sq][n++] = uint8_t(sq + step);
        n = 0;
        for (int step : kAdvisorSteps) {
            const int dst = sq + 2 * step;
            // The same-half test keeps a bishop on its own side of the board; BishopEyes[n] is the
            // midpoint that must be empty for BishopMoves[n].
            if (OnBoard(dst) && InRedHalf(dst) == InRedHalf(sq)) {
                t.BishopEyes[sq][n] = uint8_t(sq + step);
                t.BishopMoves[sq][n++] = uint8_t(dst);
            }
        }
        n = 0;
        for (int i = 0; i < 8; ++i) {
            const int dst = sq + kKnightDiffs[i];
            if (OnBoard(dst)) {
                t.KnightLegs[sq][n] = uint8_t(sq + kKnightLegs[i]);
                t.KnightMoves[sq][n++] = uint8_t(dst);
            }
        }
        for (int side = 0; side < 2; ++side) {
            n = 0;
            // Red's forward step lowers the square by one rank and Black's raises it; sideways
            // steps are added only on squares of the far half.
            const int forward = side == kRed ? sq - 16 : sq + 16;
            if (OnBoard(forward))
                t.PawnMoves[side][sq][n++] = uint8_t(forward);
            const bool crossed = side == kRed ? !InRedHalf(sq) : InRedHalf(sq);
            if (crossed) {
                if (OnBoard(sq - 1))
                    t.PawnMoves[side][sq][n++] = uint8_t(sq - 1);
                if (OnBoard(sq + 1))
                    t.PawnMoves[side][sq][n++] = uint8_t(sq + 1);
            }
        }
    }
}

// With length 9, index 4 and bits 1, 4, 6 and 8 set: going down, 3 and 2 are free and 1 is
// RookCap[0], with no cannon capture. Going up, 5 is free, 6 is RookCap[1], and 8, past the screen
// at 6, is CannonCap[1].
TSlideEntry SlideFor(int index, int pattern, int length) {
    TSlideEntry e{};
    const int steps[2] = {-1, 1};
    for (int dir = 0; dir < 2; ++dir) {
        e.RookCap[dir] = e.CannonCap[dir] = -1;
        int i = index + steps[dir];
        for (; i >= 0 && i < length && !(pattern & (1 << i)); i += steps[dir])
            e.NonCapMask |= uint16_t(1 << i);
        if (i < 0 || i >= length)
            continue;
        e.RookCap[dir] = int8_t(i);
        e.RookCapMask |= uint16_t(1 << i);
        for (i += steps[dir]; i >= 0 && i < length; i += steps[dir]) {
            if (pattern & (1 << i)) {
                e.CannonCap[dir] = int8_t(i);
                e.CannonCapMask |= uint16_t(1 << i);
                break;
            }
        }
    }
    return e;
}

void BuildSliders(TMoveTables& t) {
    for (int i = 0; i < 9; ++i)
        for (int pattern = 0; pattern < 512; ++pattern)
            t.RankSlide[i][pattern] = SlideFor(i, pattern, 9);
    for (int i = 0; i < 10; ++i)
        for (int pattern = 0; pattern < 1024; ++pattern)
            t.FileSlide[i][pattern] = SlideFor(i, pattern, 10);
}

void BuildSpans(TMoveTables& t) {
    for (int step : kKingSteps)
        t.Span[step + 256] = 1;
    for (int step : kAdvisorSteps) {
        t.Span[step + 256] = 2;
        t.Span[2 * step + 256] = 3;
    }
    for (int i = 0; i < 8; ++i)
        t.KnightLeg[kKnightDiffs[i] + 256] = int8_t(kKnightLegs[i]);
}

TMoveTables* Build() {
    auto* t = new TMoveTables;
    // The zero fill supplies the end marks of the rows and the 0 default of Span and KnightLeg.
    std::memset(t, 0, sizeof(TMoveTables));
    BuildLeapers(*t);
    BuildSliders(*t);
    BuildSpans(*t);
    return t;
}

} // namespace

const TMoveTables& TMoveTables::Get() {
    // Built on first use and kept for the life of the process.
    static const TMoveTables* tables = Build();
    return *tables;
}

} // namespace tcc
