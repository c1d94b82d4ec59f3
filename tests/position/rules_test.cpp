#include "position_test_util.h"

#include <algorithm>
#include <set>

namespace {

struct MoveCase {
    const char* fen;
    const char* move;
    bool legal;
    const char* why;
};

// Red to move unless the FEN says otherwise.
const MoveCase kMoveCases[] = {
    {TccPosition::kStartFen.data(), "h2e2", true, "cannon moves along its rank"},
    {TccPosition::kStartFen.data(), "h2h9", true, "cannon takes the knight over the screen"},
    {TccPosition::kStartFen.data(), "h2h7", false, "cannon cannot take without a screen"},
    {TccPosition::kStartFen.data(), "h2h6", true, "cannon moves up to the black cannon"},
    {TccPosition::kStartFen.data(), "h2h8", false, "cannon cannot jump without capturing"},
    {TccPosition::kStartFen.data(), "a0a2", true, "rook up its file"},
    {TccPosition::kStartFen.data(), "a0a3", false, "rook cannot take its own pawn"},
    {TccPosition::kStartFen.data(), "h0g2", true, "knight"},
    {TccPosition::kStartFen.data(), "h0i2", true, "knight to the edge"},
    {TccPosition::kStartFen.data(), "h0f1", false, "knight leg blocked by the bishop"},
    {TccPosition::kStartFen.data(), "g0e2", true, "bishop"},
    {TccPosition::kStartFen.data(), "f0e1", true, "advisor"},
    {TccPosition::kStartFen.data(), "f0f1", false, "advisor moves diagonally only"},
    {TccPosition::kStartFen.data(), "e0e1", true, "king"},
    {TccPosition::kStartFen.data(), "e3e4", true, "pawn forward"},
    {TccPosition::kStartFen.data(), "e3d3", false, "pawn sideways before the river"},
    {TccPosition::kStartFen.data(), "h9g7", false, "not the side to move"},
    {TccPosition::kStartFen.data(), "e4e5", false, "empty source"},
    {"4k4/9/9/9/4P4/9/9/9/9/3K5 w", "e5d5", true, "pawn across the river moves sideways"},
    {"4k4/9/9/9/4P4/9/9/9/9/3K5 w", "e5e4", false, "pawn never moves back"},
    {"4k4/9/9/9/4P4/9/9/9/9/3K5 w", "e5e6", true, "pawn forward"},
    {"4k4/9/9/9/9/4p4/9/9/9/3K5 b", "e4d4", true, "black pawn across the river"},
    {"4k4/9/9/9/9/4p4/9/9/9/3K5 b", "e4e5", false, "black pawn never moves back"},
    {"4k4/9/9/9/9/2B6/9/9/9/3K5 w", "c4e6", false, "bishop never crosses the river"},
    {"4k4/9/9/9/9/2B6/9/9/9/3K5 w", "c4a2", true, "bishop back"},
    {"4k4/9/9/9/9/2B6/1P7/9/9/3K5 w", "c4a2", false, "bishop eye blocked"},
    {"4k4/9/9/9/9/9/9/3A5/9/3K5 w", "d2c3", false, "advisor never leaves the palace"},
    {"4k4/9/9/9/9/9/9/3K5/9/9 w", "d2c2", false, "king never leaves the palace"},
    {"4k4/9/9/9/9/9/9/3K5/9/9 w", "d2d3", false, "king never leaves the palace"},
    {"4k4/9/9/9/9/9/9/3K5/9/9 w", "d2e2", false, "kings would face each other"},
    {"4k4/9/9/9/9/9/9/3K5/9/9 w", "d2e1", false, "king steps orthogonally only"},
    {"4k4/9/9/9/4R4/9/9/9/9/4K4 w", "e5d5", false, "a piece leaving the file opens it"},
    {"4k4/9/9/9/4R4/9/9/9/9/4K4 w", "e5e8", true, "moving along the file keeps it closed"},
    {"5k3/9/9/9/9/9/9/9/9/3K1r3 w", "d0e0", false, "king may not stay in the rook's path"},
    {"5k3/9/9/9/9/9/9/9/9/3K1r3 w", "d0d1", true, "king steps out of check"},
    {"3k5/9/3r5/9/9/9/9/9/4A4/3K5 w", "e1f0", false, "advisor may not leave the king in check"},
    {"3k5/9/3r5/9/9/9/9/9/4A4/3K5 w", "e1d2", true, "advisor blocks the check"},
    {"3k5/9/3r5/9/9/9/9/9/4A4/3K5 w", "d0e0", true, "king steps out of check"},
    {"3k5/9/9/9/9/9/9/9/3c5/3K5 w", "d0e0", true, "cannon without screen gives no check"},
};

TEST(RulesTest, IsLegalMove) {
    for (const MoveCase& c : kMoveCases) {
        TccPosition position = PositionOf(c.fen);
        const std::string before = position.GetFen();
        const int move = Move(c.move);
        EXPECT_EQ(position.IsLegalMove(MoveSrc(move), MoveDst(move)), c.legal)
            << c.fen << " " << c.move << ": " << c.why;
        EXPECT_EQ(position.GetFen(), before) << "the test leaves the position as it found it";
    }
}

// The generator and IsLegalMove agree on every pair of squares, and each generated move is
// distinct.
TEST(RulesTest, GeneratorMatchesIsLegalMove) {
    const char* fens[] = {
        TccPosition::kStartFen.data(),
        "1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 w",
        "1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 b",
        "3k5/9/3r5/9/9/9/9/9/4A4/3K5 w",
        "4kcP1N/8n/3rb4/9/9/9/9/3p1A3/4K4/5CB2 w",
        "C1nNk4/9/9/9/9/9/n1pp5/B3C4/9/3A1K3 b",
    };
    for (const char* fen : fens) {
        TccPosition position = PositionOf(fen);
        TLegalMoves moves;
        position.GenerateLegalMoves(moves);
        const std::set<int> generated(moves.Moves, moves.Moves + moves.Count);
        EXPECT_EQ(generated.size(), size_t(moves.Count)) << fen;
        for (int src = 0; src < 256; ++src) {
            if (!tcc::OnBoard(src))
                continue;
            for (int dst = 0; dst < 256; ++dst) {
                if (!tcc::OnBoard(dst))
                    continue;
                EXPECT_EQ(position.IsLegalMove(src, dst), generated.count(src * 256 + dst) == 1)
                    << fen << " " << MoveToCoord(src * 256 + dst);
            }
        }
        EXPECT_EQ(position.GetFen(), PositionOf(fen).GetFen());
    }
}

TEST(RulesTest, IsChecked) {
    struct Case {
        const char* fen;
        bool redChecked;
        bool blackChecked;
    };
    const Case cases[] = {
        {TccPosition::kStartFen.data(), false, false},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w", true, true}, // kings face each other
        {"4k4/9/9/9/4P4/9/9/9/9/4K4 w", false, false},
        {"3k5/9/9/9/9/9/9/5n3/9/4K4 w", true, false},      // knight f2 attacks e0 over f1
        {"3k5/9/9/9/9/9/9/5n3/5P3/4K4 w", false, false},   // its leg f1 is blocked
        {"3k5/9/9/9/9/9/9/5n3/4P4/4K4 w", true, false},    // e1 is no leg of that knight
        {"4k4/9/9/9/9/9/9/9/4c4/4K4 w", false, false},     // cannon without screen
        {"4k4/9/9/9/9/9/4c4/9/4P4/4K4 w", true, false},    // cannon over a screen
        {"4k4/9/9/9/9/9/4c4/4P4/4P4/4K4 w", false, false}, // two screens
        {"3k5/9/9/9/9/9/9/9/9/r3K4 w", true, false},       // rook on the rank
        {"3k5/9/9/9/9/9/9/9/9/rN2K4 w", false, false},
        {"3k5/9/9/9/9/9/9/9/4p4/4K4 w", true, false}, // pawn in front
        {"3k5/9/9/9/9/9/9/9/9/3pK4 w", true, false},  // pawn beside
        {"3k5/9/9/9/9/9/9/9/9/4K4 w", false, false},
        {"3k5/3P5/9/9/9/9/9/9/9/4K4 w", false, true},  // red pawn in front of the black king
        {"3k5/9/9/9/9/9/9/9/4K4/4p4 w", false, false}, // a pawn behind gives no check
    };
    for (const Case& c : cases) {
        const TccPosition position = PositionOf(c.fen);
        EXPECT_EQ(position.IsChecked(tcc::kRed), c.redChecked) << c.fen;
        EXPECT_EQ(position.IsChecked(tcc::kBlack), c.blackChecked) << c.fen;
    }
}

TEST(RulesTest, IsMateCountsStalemate) {
    struct Case {
        const char* fen;
        bool mate;
    };
    const Case cases[] = {
        {TccPosition::kStartFen.data(), false},  {"3k5/9/9/9/9/9/9/9/9/4K1R2 b", false},
        {"3k5/3R5/9/9/9/9/9/9/9/4K4 b", false},  // the king takes the unprotected rook
        {"3k5/3R5/3R5/9/9/9/9/9/9/4K4 b", true}, // protected rook gives mate
        {"3k5/4R4/9/9/9/9/9/9/9/4K4 b", true},   // not in check, yet no move: stalemate loses
    };
    for (const Case& c : cases) {
        TccPosition position = PositionOf(c.fen);
        EXPECT_EQ(position.IsMate(), c.mate) << c.fen;
    }
}

TEST(RulesTest, MakeUnmakeRestoresEverything) {
    TccPosition position =
        PositionOf("1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 w");
    const TccPosition before = position;
    TLegalMoves moves;
    position.GenerateLegalMoves(moves);
    ASSERT_GT(moves.Count, 0);
    int captures = 0;
    for (int i = 0; i < moves.Count; ++i) {
        const int move = moves.Moves[i];
        const int target = position.m_Squares[MoveDst(move)];
        const int captured = position.MakeMove(move);
        EXPECT_EQ(captured, target);
        captures += captured != 0;
        if (captured != 0) {
            EXPECT_EQ(position.m_Pieces[captured], 0);
        }
        TccPosition rebuilt = PositionOf(position.GetFen());
        EXPECT_TRUE(std::equal(rebuilt.m_BitRanks, rebuilt.m_BitRanks + 16, position.m_BitRanks));
        EXPECT_TRUE(std::equal(rebuilt.m_BitFiles, rebuilt.m_BitFiles + 16, position.m_BitFiles));
        position.UnmakeMove(move, captured);
        EXPECT_EQ(position.m_Squares, before.m_Squares);
        EXPECT_EQ(position.m_Pieces, before.m_Pieces);
        EXPECT_TRUE(std::equal(before.m_BitRanks, before.m_BitRanks + 16, position.m_BitRanks));
    }
    EXPECT_GT(captures, 0);
}

} // namespace
