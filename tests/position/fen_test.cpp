/*
 * Checks how TccPosition reads and writes the text of board and side to move. Reading fills the
 * piece slots, the square map, the rank and file bit masks and the side, and the text written back
 * matches what was read. SetFen must refuse bad text without touching the game. IsValidFen checks
 * only the form and cuts the text down to board and side. The engine text starts from the position
 * after the last capture and lists the moves made since.
 */
#include "position_test_util.h"

#include <algorithm>

namespace {

TEST(FenTest, RoundTrips) {
    // The last entry is an empty board, so the round trip does not require any kings.
    const char* fens[] = {
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
        "3k5/9/9/9/9/9/9/9/9/4K4 b",
        "1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 w",
        "9/9/9/9/9/9/9/9/9/9 w",
    };
    for (const char* fen : fens) {
        TccPosition position = PositionOf(fen);
        EXPECT_EQ(position.GetFen(), fen);
        // Entry 0 holds the position read from the text, so with no move played it writes the same
        // text as the current position.
        EXPECT_EQ(position.GetFenAt(0), fen);
    }
    EXPECT_EQ(TccPosition().GetFen(), TccPosition::kStartFen);
}

TEST(FenTest, ReadsSquaresSlotsAndSide) {
    TccPosition position = PositionOf("3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1");
    // The two kings fill slots 32 and 16, each slot holding its piece's square, and m_Squares maps
    // that square back to the slot.
    EXPECT_EQ(position.m_Pieces[32], 0x36);
    EXPECT_EQ(position.m_Pieces[16], 0xC7);
    EXPECT_EQ(position.m_Squares[0x36], 32);
    // Every other slot stays zero, so nothing but the two kings was placed.
    EXPECT_EQ(std::count(position.m_Pieces.begin(), position.m_Pieces.end(), 0), 46);
    EXPECT_EQ(position.m_Side, tcc::kRed);
    // The black king stands after three empty squares, so its rank mask has bit 3 set and no other
    // bit.
    EXPECT_EQ(position.m_BitRanks[3], 1 << 3);
    EXPECT_EQ(position.m_BitFiles[7], 1 << 9);
    // A freshly read position has exactly one history entry, the start, whose coordinate text is a
    // placeholder.
    ASSERT_EQ(position.m_MoveList.size(), 1u);
    EXPECT_EQ(position.m_MoveList[0].CoordText, "0000");
    EXPECT_EQ(position.m_MoveList[0].ChineseText, "开始局面");

    // The side: "b" is Black, anything else Red.
    const std::pair<const char*, int> sides[] = {
        {"3k5/9/9/9/9/9/9/9/9/4K4 b", tcc::kBlack},
        {"3k5/9/9/9/9/9/9/9/9/4K4 r", tcc::kRed},
        {"3k5/9/9/9/9/9/9/9/9/4K4 ", tcc::kRed},
        {"3k5/9/9/9/9/9/9/9/9/4K4/b", tcc::kBlack}, // the board ends at the tenth rank
    };
    for (const auto& [fen, side] : sides)
        EXPECT_EQ(PositionOf(fen).m_Side, side) << fen;
}

TEST(FenTest, AlternativeLettersAndSlotOrder) {
    // h, e and g are knight, bishop and advisor; pieces take slots in board order.
    TccPosition position = PositionOf("hegk5/9/9/9/9/9/9/9/9/HEG1K4 w");
    EXPECT_EQ(position.GetFen(), "nbak5/9/9/9/9/9/9/9/9/NBA1K4 w");
    EXPECT_EQ(position.m_Squares[Sq("a9")], 37);
    EXPECT_EQ(position.m_Squares[Sq("b0")], 19);
    // Pieces beyond the ninth file are dropped, runs never pass the edge.
    EXPECT_EQ(PositionOf("4k4R/9/9/9/9/9/9/9/9/8K9K w").GetFen(), "4k4/9/9/9/9/9/9/9/9/8K w");
}

TEST(FenTest, RejectsWithoutChangingTheGame) {
    // One recorded move gives the game a second entry, so a refused text that reset the history
    // would show as LastIndex 0 or as a different board.
    TccPosition position;
    position.RecordMove(Move("h2e2"));
    const char* bad[] = {
        "9/9/9",                            // no blank
        "RRRk5/9/9/9/9/9/9/9/9/4K4 w",      // third red rook
        "3k5/9/9/9/9/9/9/9/PPP1PPP2/4K4 w", // sixth red pawn
        "",                                 // nothing
    };
    for (const char* fen : bad) {
        EXPECT_FALSE(position.SetFen(fen)) << fen;
        EXPECT_EQ(position.LastIndex(), 1) << fen;
        EXPECT_EQ(position.GetFen(),
                  "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b");
    }
}

TEST(FenTest, IsValidFenChecksSyntaxOnly) {
    struct Case {
        std::string text;
        bool valid;
        std::string cut;
    };
    const Case cases[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1", true,
         "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"},
        {"3k5/9/9/9/9/9/9/9/9/4K4 r", true, "3k5/9/9/9/9/9/9/9/9/4K4 r"},
        {"3k5/9/9/9/9/9/9/9/9/4K4 x", false, ""},
        {"3k5/9/9/9/9/9/9/9/9/4K4", false, ""}, // no blank
        {"k/9/9/9/9/9/9/9/9/ w", false, ""},    // 20 characters
        {"k/9/9/9/9/9/9/9/9/K w", true, "k/9/9/9/9/9/9/9/9/K w"},
        {"3k5/9/9/9/9/9/9/9/4K4 w", false, ""},     // eight "/"
        {"3k5/9/9/9/9/9/9/9/9/9/4K4 w", false, ""}, // ten "/"
        {"3k5/9/9/9/9/9/9/9/9/4K0 w", false, ""},   // 0 is no run
        {"3k5/9/9/9/9/9/9/9/9/4X4 w", false, ""},
        {"3kkkkkk/9/9/9/9/9/9/9/9/4K4 w", true, "3kkkkkk/9/9/9/9/9/9/9/9/4K4 w"},
    };
    // Each case is copied because IsValidFen cuts the text it is given down to the board and the
    // side when it passes.
    for (Case c : cases) {
        std::string text = c.text;
        EXPECT_EQ(TccPosition::IsValidFen(text), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(text, c.cut);
        }
    }
}

TEST(FenTest, EngineFenStartsAtLastCapture) {
    // With no capture yet, the engine text is the start position with its counters, followed by
    // every move after it.
    TccPosition position;
    EXPECT_EQ(position.GetEngineFen(),
              "fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");
    ASSERT_TRUE(position.RecordMove(Move("h2e2")));
    ASSERT_TRUE(position.RecordMove(Move("h9g7")));
    EXPECT_EQ(position.GetEngineFen(), "fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/"
                                       "RNBAKABNR w - - 0 1 moves h2e2 h9g7");
    // The capture moves the base: the text becomes the position after it, with move number 2 and
    // no moves listed.
    ASSERT_TRUE(position.RecordMove(Move("e2e6"))); // cannon takes the centre pawn
    const std::string afterCapture =
        "fen rnbakab1r/9/1c4nc1/p1p1C1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR b - - 0 2";
    EXPECT_EQ(position.GetEngineFen(), afterCapture);
    // GetEngineFenAfter appends one move without recording it, so the index and the plain engine
    // text stay as they were.
    EXPECT_EQ(position.GetEngineFenAfter(Sq("e9"), Sq("e8")), afterCapture + " moves e9e8");
    EXPECT_EQ(position.LastIndex(), 3);
    EXPECT_EQ(position.GetEngineFen(), afterCapture);
    // Looking at an earlier entry gives that entry's text.
    position.GoTo(1);
    EXPECT_EQ(position.GetEngineFen(), "fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/"
                                       "RNBAKABNR w - - 0 1 moves h2e2");
}

} // namespace
