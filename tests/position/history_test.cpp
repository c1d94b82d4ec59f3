/*
 * Exercises the move history of TccPosition, where entry 0 is the start. Each recorded move
 * appends an entry holding its texts, its capture, the side to move and a copy of the board, and
 * GoTo restores any entry from those copies. Recording after going back drops the later entries,
 * and TakeBack removes a pair of plies. The replay methods rebuild entries from stored Chinese or
 * grid texts and stop at the first text they cannot read.
 */
#include "position_test_util.h"

#include <vector>

namespace {

void Play(TccPosition& position, std::initializer_list<const char*> moves) {
    // An ASSERT inside a helper ends only this function on failure, and the calling test goes on.
    for (const char* move : moves)
        ASSERT_TRUE(position.RecordMove(Move(move))) << move;
}

TEST(HistoryTest, RecordingFillsEntries) {
    TccPosition position;
    Play(position, {"h2e2", "h9g7", "e2e6"});
    ASSERT_EQ(position.LastIndex(), 3);
    EXPECT_EQ(position.m_CurIndex, 3);
    EXPECT_EQ(position.m_Side, tcc::kBlack);
    const THistoryMove& last = position.m_MoveList[3];
    EXPECT_EQ(last.CoordText, "e2e6");
    EXPECT_EQ(last.ChineseText, "炮五进四");
    EXPECT_EQ(last.Captured, 47u - 2u); // the black pawn on e6 took the third black pawn slot
    // Side is the side to move after the move: Black, after Red's capture.
    EXPECT_EQ(last.Side, tcc::kBlack);
    // Each entry keeps full board arrays, which is how GoTo can restore it.
    EXPECT_EQ(last.Squares, position.m_Squares);
    EXPECT_EQ(last.Pieces, position.m_Pieces);
    EXPECT_EQ(position.m_MoveList[2].ChineseText, "马８进７");
    EXPECT_EQ(position.LastSrcSq(), Sq("e2"));
    EXPECT_EQ(position.LastDstSq(), Sq("e6"));
    // An illegal move changes nothing.
    EXPECT_FALSE(position.RecordMove(Move("e6e5")));
    EXPECT_EQ(position.LastIndex(), 3);
}

TEST(HistoryTest, NavigationAndBranching) {
    TccPosition position;
    Play(position, {"h2e2", "h9g7", "h0g2", "i9h9"});
    std::vector<std::string> fens;
    for (int i = 0; i <= position.LastIndex(); ++i)
        fens.push_back(position.GetFenAt(i));
    // Jumps back and forth in any order give each entry its own text.
    for (int i : {0, 3, 1, 4, 2}) {
        ASSERT_TRUE(position.GoTo(i));
        EXPECT_EQ(position.GetFen(), fens[size_t(i)]);
    }
    // Out-of-range indices are refused and keep the index from the last successful jump, which is
    // 2.
    EXPECT_FALSE(position.GoTo(5));
    EXPECT_FALSE(position.GoTo(-1));
    EXPECT_EQ(position.m_CurIndex, 2);
    EXPECT_EQ(position.LastIndex(), 4) << "navigation loses nothing";

    // Recording in the middle drops the later moves.
    Play(position, {"c3c4"});
    EXPECT_EQ(position.LastIndex(), 3);
    EXPECT_EQ(position.m_MoveList[3].CoordText, "c3c4");
    EXPECT_EQ(position.GetFenAt(2), fens[2]);
}

TEST(HistoryTest, TakeBack) {
    TccPosition position;
    Play(position, {"h2e2"});
    // A single ply cannot be taken back, because TakeBack removes two plies so that the same side
    // is to move again.
    EXPECT_FALSE(position.TakeBack());
    EXPECT_EQ(position.LastIndex(), 1);
    Play(position, {"h9g7", "h0g2"});
    // From three plies, two are removed, leaving index 1 with Black to move.
    ASSERT_TRUE(position.TakeBack());
    EXPECT_EQ(position.m_CurIndex, 1);
    EXPECT_EQ(position.LastIndex(), 1);
    EXPECT_EQ(position.m_Side, tcc::kBlack);
    position.GoTo(0);
    // Recording from entry 0 dropped the earlier entries, so taking back these two plies reaches
    // the start.
    Play(position, {"h0g2", "h9g7"});
    ASSERT_TRUE(position.TakeBack());
    EXPECT_EQ(position.GetFen(), TccPosition::kStartFen);
    EXPECT_EQ(position.LastIndex(), 0);
}

// Appends entries that hold only a Chinese text after the start entry, leaving every other field
// for the replay to fill.
TccPosition WithChineseHistory(std::initializer_list<const char*> texts) {
    TccPosition position;
    for (const char* text : texts) {
        THistoryMove entry;
        entry.ChineseText = text;
        position.m_MoveList.push_back(entry);
    }
    return position;
}

TEST(HistoryTest, ReplayRewritesTextsAndCutsAtFirstUnreadable) {
    TccPosition position = WithChineseHistory(
        {"炮二平五", "馬８進７", "傌二進三", "車９平８", "車一平二", "馬２進３"});
    // All six texts are read from their traditional forms, and each entry gets the program's text,
    // its coordinates and the side to move.
    EXPECT_EQ(position.ReplayChineseMoves(), 6);
    EXPECT_EQ(position.m_CurIndex, 6);
    EXPECT_EQ(position.m_MoveList[2].ChineseText, "马８进７");
    EXPECT_EQ(position.m_MoveList[3].ChineseText, "马二进三");
    EXPECT_EQ(position.m_MoveList[4].CoordText, "i9h9");
    EXPECT_EQ(position.m_MoveList[6].Side, tcc::kRed);
    EXPECT_EQ(position.GetFen(),
              "r1bakabr1/9/1cn3nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKABR1 w");

    // The fifth move cannot be read: the first four stay.
    for (const char* fifth : {"車一平X", "車一平三", "车一"}) {
        TccPosition broken =
            WithChineseHistory({"炮二平五", "马８进７", "马二进三", "车９平８", fifth, "马２进３"});
        EXPECT_EQ(broken.ReplayChineseMoves(), 4) << fifth;
        // The unread entry and all entries after it are removed, and the current index ends on the
        // last good one.
        EXPECT_EQ(broken.LastIndex(), 4);
        EXPECT_EQ(broken.m_CurIndex, 4);
        EXPECT_EQ(broken.m_MoveList[4].CoordText, "i9h9") << fifth;
    }
}

TEST(HistoryTest, ReplayMxqMoves) {
    TccPosition position;
    // Grid texts are stored in the coordinate field. The third one is not read, so the count is
    // two.
    for (const char* grid : {"7C-4C", "7J-6H", "9Z-9B"}) {
        THistoryMove entry;
        entry.CoordText = grid;
        position.m_MoveList.push_back(entry);
    }
    EXPECT_EQ(position.ReplayMxqMoves(), 2);
    EXPECT_EQ(position.m_MoveList[1].ChineseText, "炮二平五");
    EXPECT_EQ(position.m_MoveList[2].CoordText, "h9g7");
}

} // namespace
