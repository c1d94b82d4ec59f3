#include "position/board.h"
#include "records/position_editor.h"

#include <gtest/gtest.h>

namespace {

constexpr int Square(const char* coords) {
    return 16 * (12 - (coords[1] - '0')) + (coords[0] - 'a' + 3);
}

constexpr int kRedKing = 16;
constexpr int kBlackKing = 32;
constexpr int kRedPawn = 27;
const std::string kStart(TccPosition::kStartFen);

int PiecesOnBoard(const TccPosition& position) {
    int count = 0;
    for (int slot = 16; slot < 48; ++slot)
        count += position.m_Pieces[slot] != 0 ? 1 : 0;
    return count;
}

// The kings stand on d9 and e0, as the cleared FEN says: on one file they would face each other.
TEST(PositionEditor, ClearLeavesOnlyTheTwoKingsWithRedToMove) {
    TPositionEditor editor(kStart);
    editor.SetPlayer(tcc::kBlack);
    editor.ClearPosition();
    EXPECT_EQ(PiecesOnBoard(editor.Position()), 2);
    EXPECT_EQ(editor.Position().m_Pieces[kBlackKing], Square("d9"));
    EXPECT_EQ(editor.Position().m_Pieces[kRedKing], Square("e0"));
    EXPECT_EQ(editor.Side(), tcc::kRed);
    EXPECT_EQ(editor.Fen(), "3k5/9/9/9/9/9/9/9/9/4K4 w");
    EXPECT_FALSE(editor.Refusal().has_value()) << "the cleared board is playable";
}

TEST(PositionEditor, ClickingAPieceTwiceDropsItsMarkAndAnEmptySquareThenDoesNothing) {
    TPositionEditor editor(kStart);
    editor.BoardSelectSquare(Square("h2"));
    EXPECT_EQ(editor.MoveFrom(), Square("h2"));
    editor.BoardSelectSquare(Square("h2"));
    EXPECT_EQ(editor.MoveFrom(), 0);
    editor.BoardSelectSquare(Square("e5"));
    EXPECT_EQ(editor.Fen(), kStart);
}

TEST(PositionEditor, AMarkedPieceMovesToAnEmptySquareAnywhereAndStaysMarked) {
    TPositionEditor editor(kStart);
    editor.BoardSelectSquare(Square("h2"));
    editor.BoardSelectSquare(Square("e7")); // no rule limits where a piece may stand
    EXPECT_EQ(editor.MoveFrom(), Square("e7"));
    EXPECT_EQ(editor.Position().m_Squares[Square("h2")], 0);
    EXPECT_EQ(editor.Fen(), "rnbakabnr/9/1c2C2c1/p1p1p1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR w");
}

TEST(PositionEditor, APickedBoxPieceGoesOnlyToAnEmptySquare) {
    TPositionEditor editor(kStart);
    editor.BoardUnSelectSquare(Square("a3")); // a red pawn back into the box
    const int pawn = editor.Position().m_Squares[Square("c3")];
    ASSERT_EQ(editor.Position().m_Pieces[kRedPawn], 0);
    editor.BoxSelectSquare(pawn);
    EXPECT_EQ(editor.SelectChessId(), 0) << "a piece on the board cannot be picked in the box";
    editor.BoxSelectSquare(kRedPawn);
    EXPECT_EQ(editor.SelectChessId(), kRedPawn);

    // An occupied square marks the piece there instead; the pawn stays picked.
    editor.BoardSelectSquare(Square("c3"));
    EXPECT_EQ(editor.MoveFrom(), Square("c3"));
    EXPECT_EQ(editor.SelectChessId(), kRedPawn);
    EXPECT_EQ(editor.Position().m_Pieces[kRedPawn], 0);

    editor.BoardSelectSquare(Square("e5"));
    EXPECT_EQ(editor.Position().m_Pieces[kRedPawn], Square("e5"));
    EXPECT_EQ(editor.Position().m_Squares[Square("e5")], kRedPawn);
    EXPECT_EQ(editor.SelectChessId(), 0);

    // Picking again and picking the same piece a second time drops the pick.
    editor.BoardUnSelectSquare(Square("e5"));
    editor.BoxSelectSquare(kRedPawn);
    editor.BoxSelectSquare(kRedPawn);
    EXPECT_EQ(editor.SelectChessId(), 0);
}

TEST(PositionEditor, ExchangeSidesColoursEveryPieceAndPassesTheMove) {
    TPositionEditor editor(kStart);
    editor.ExchangeSide();
    EXPECT_EQ(editor.Fen(), "RNBAKABNR/9/1C5C1/P1P1P1P1P/9/9/p1p1p1p1p/1c5c1/9/rnbakabnr b");
    EXPECT_EQ(editor.Side(), tcc::kBlack);
    EXPECT_TRUE(tcc::InRedHalf(editor.Position().m_Pieces[kBlackKing]));
}

TEST(PositionEditor, CurrentAndStartButtonsReloadTheirPositions) {
    const std::string given = "4k4/9/9/9/9/9/9/9/4R4/3K5 b";
    TPositionEditor editor(given);
    editor.StartPosition();
    EXPECT_EQ(editor.Fen(), kStart);
    editor.CurrentPosition();
    EXPECT_EQ(editor.Fen(), given);
    editor.SetPlayer(tcc::kRed);
    EXPECT_EQ(editor.Fen(), "4k4/9/9/9/9/9/9/9/4R4/3K5 w");
}

TEST(PositionEditor, RefusesArrangementsThatCannotBePlayed) {
    const struct {
        const char* fen;
        bool playable;
    } cases[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", true},
        {"3k5/9/9/9/9/9/9/9/9/4K4 w", true},
        {"3k5/9/9/9/9/9/9/9/9/9 w", false},     // no red king
        {"9/9/9/9/9/9/9/9/9/4K4 w", false},     // no black king
        {"3k5/9/9/9/9/9/9/9/9/K8 w", false},    // red king outside the palace
        {"9/9/9/9/9/9/9/4k4/9/3K5 w", false},   // black king in Red's palace
        {"4k4/9/9/9/9/9/9/9/9/4K4 w", false},   // facing kings
        {"4k4/9/9/9/9/9/9/9/9/3KR4 w", false},  // Red to move, Black in check
        {"4k4/9/9/9/9/9/9/9/9/3KR4 b", true},   // Black to move out of check
        {"3k5/9/9/9/9/9/9/9/4r4/4K4 b", false}, // Black to move, Red in check
        {"3k5/9/9/9/9/9/9/9/9/4K1A2 w", false},  // red advisor off the palace's points
        {"3k5/9/9/9/9/9/9/9/9/B3K4 w", false},   // red bishop off its points
    };
    for (const auto& c : cases) {
        const TPositionEditor editor(c.fen);
        const std::optional<QString> refusal = editor.Refusal();
        EXPECT_EQ(!refusal.has_value(), c.playable) << c.fen;
        if (refusal) {
            EXPECT_FALSE(refusal->isEmpty()) << c.fen;
        }
    }
}

} // namespace
