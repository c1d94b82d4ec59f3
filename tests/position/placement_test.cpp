// Positions from outside the program are refused when no game can reach them; on every position
// that passes, the move generator, the legality test and the notation agree with each other.

#include "position/placement.h"
#include "position_test_util.h"

#include <array>
#include <random>
#include <set>

namespace {

using tcc::Kind;

TEST(PlacementTest, EachKindHasItsPointsOnBothSides) {
    const std::pair<Kind, int> counts[] = {{Kind::King, 9},    {Kind::Advisor, 5},
                                           {Kind::Bishop, 7},  {Kind::Knight, 90},
                                           {Kind::Rook, 90},   {Kind::Cannon, 90},
                                           {Kind::Pawn, 45 + 10}};
    for (const auto& [kind, expected] : counts) {
        for (int side : {tcc::kRed, tcc::kBlack}) {
            int points = 0;
            for (int sq = 0; sq < 256; ++sq) {
                points += tcc::CanStandOn(side, kind, sq);
                // The board turned half a circle swaps the sides' points.
                EXPECT_EQ(tcc::CanStandOn(side, kind, sq),
                          tcc::OnBoard(sq) && tcc::CanStandOn(1 - side, kind, 254 - sq))
                    << int(kind) << " " << sq;
            }
            EXPECT_EQ(points, expected) << int(kind) << " side " << side;
        }
    }
}

TEST(PlacementTest, OutsidePositionsNoGameCanReachAreRefused) {
    const struct {
        const char* fen;
        bool playable;
        const char* why;
    } cases[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1", true, "start"},
        {"3k5/9/9/9/9/9/9/9/9/4K4 b", true, "kings on different files"},
        {"3k5/9/9/2pP5/9/9/p3P3p/9/9/4K4 w", true, "pawns across the river go anywhere"},
        {"3k5/9/9/9/9/P8/9/9/9/4K4 w", true, "pawn one step from its start point"},
        {"2bak4/4a4/4b4/9/9/9/9/B3B4/4A4/3AK4 w", true, "advisors and bishops on their points"},
        {"3k5/9/9/9/9/9/9/9/4r4/4K4 w", true, "the mover may be in check"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w", false, "facing kings: Red could take the king"},
        {"3k5/9/9/9/9/9/9/9/4r4/4K4 b", false, "the side not to move is in check"},
        {"3k5/9/9/9/9/9/9/9/9/9 w", false, "no red king"},
        {"9/6AK1/9/9/9/9/9/9/9/9 w", false, "king and advisor outside the palace"},
        {"3k5/9/9/9/9/9/9/9/9/2K6 w", false, "king beside the palace"},
        {"5k3/9/9/9/9/9/9/9/4A4/3K5 w", true, "advisor on the palace centre"},
        {"5k3/9/9/9/9/9/9/9/3A5/3K5 w", false, "advisor on a palace edge point"},
        {"B2k5/9/9/9/9/9/9/9/9/4K4 w", false, "bishop across the river"},
        {"3k5/9/9/9/9/9/9/9/1B7/4K4 w", false, "bishop off its points"},
        {"3k5/9/9/9/9/9/9/9/P8/4K4 w", false, "pawn behind its start point"},
        {"3k5/9/9/9/9/9/1P7/9/9/4K4 w", false, "pawn in its own half off the start files"},
        {"3k5/9/p8/9/9/9/9/9/9/4K4 w", false, "black pawn behind its start point"},
        {"3k5/3a5/9/9/9/9/9/9/9/4K4 w", false, "black advisor on a palace edge point"},
        {"4k4/9/9/9/9/9/9/9/9/4K4", false, "no side letter"},
    };
    for (const auto& c : cases) {
        std::string text = c.fen;
        EXPECT_EQ(TccPosition::IsPlayableFen(text), c.playable) << c.fen << ": " << c.why;
    }
}

// A random position that passes the check: kings always, each other piece with a chance of
// one half, on a free square where its kind can stand; either side to move.
std::string RandomPlayableFen(std::mt19937& rng) {
    static constexpr const char* kLetters = "KAABBNNRRCCPPPPP";
    for (;;) {
        std::array<char, 256> board{};
        std::uniform_int_distribution<int> squares(0, 255), coin(0, 1);
        // Kind by kind, so that the pieces bound to few points find them free.
        for (int low = 0; low < 16; ++low) {
            for (int side : {tcc::kRed, tcc::kBlack}) {
                const Kind kind = tcc::KindOfSlot(16 + low);
                if (kind != Kind::King && coin(rng) == 0)
                    continue;
                int sq;
                do {
                    sq = squares(rng);
                } while (!tcc::CanStandOn(side, kind, sq) || board[sq] != 0);
                board[sq] = side == tcc::kRed ? kLetters[low] : char(kLetters[low] | 0x20);
            }
        }
        std::string fen;
        for (int rank = tcc::kRankTop; rank <= tcc::kRankBottom; ++rank) {
            for (int file = tcc::kFileLeft; file <= tcc::kFileRight; ++file) {
                const char c = board[tcc::MakeSquare(rank, file)];
                fen += c != 0 ? c : '1';
            }
            fen += rank == tcc::kRankBottom ? ' ' : '/';
        }
        fen += coin(rng) ? 'b' : 'w';
        if (std::string text = fen; TccPosition::IsPlayableFen(text))
            return fen;
    }
}

TEST(PlacementTest, RulesAndNotationAgreeOnRandomPlayablePositions) {
    std::mt19937 rng(20261213);
    for (int n = 0; n < 2000; ++n) {
        const std::string fen = RandomPlayableFen(rng);
        TccPosition position = PositionOf(fen);
        const std::string before = position.GetFen();
        SCOPED_TRACE(before);
        TLegalMoves moves;
        position.GenerateLegalMoves(moves);
        const std::set<int> generated(moves.Moves, moves.Moves + moves.Count);
        EXPECT_EQ(generated.size(), size_t(moves.Count)) << "a move generated twice";
        std::set<int> accepted;
        for (int src = 0; src < 256; ++src)
            for (int dst = 0; dst < 256; ++dst)
                if (tcc::OnBoard(src) && tcc::OnBoard(dst) && position.IsLegalMove(src, dst))
                    accepted.insert(tcc::MoveCode(src, dst));
        EXPECT_EQ(generated, accepted);
        for (int move : generated) {
            const std::string text = position.GetChineseMoveText(move);
            EXPECT_EQ(position.ChineseTextToMove(text), move) << MoveToCoord(move) << " " << text;
        }
        EXPECT_EQ(position.GetFen(), before) << "the tests leave the position as it was";
    }
}

} // namespace
