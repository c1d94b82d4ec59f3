/*
 * Checks TccBox, a tray that gives each piece 16..47 its own pitch-sided slot in rows of four. A
 * piece is painted there only while its square is 0, meaning off the board. A suite-wide
 * TccResource from fake_assets::Write's pictures is shared, and each test's box receives it in
 * SetUp. The tests read Picture() at slot centres and corners taken from SlotPoint, and read
 * clicks through QSignalSpy on SelectSquare and UnSelectSquare, whose third argument is the piece.
 */
#include "fake_assets.h"
#include "widgets/ccbox.h"
#include "widgets/ccresource.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The frame colour of the box's outer edge, checked at both of its outer corners.
const QColor kFrame(100, 149, 237);

class TccBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<QTemporaryDir>();
        fake_assets::Write(folder->path());
        resource = std::make_unique<TccResource>();
        resource->LoadImages(folder->filePath("png"));
    }
    static void TearDownTestSuite() {
        resource.reset();
        folder.reset();
    }
    void SetUp() override { box.SetChessResource(resource.get()); }

    // Colour in the middle of a piece's tray slot, and at its top-left corner (the mark's frame).
    QColor Middle(const QImage& image, int piece) const {
        // Half a pitch from a slot's top-left corner is the slot's centre.
        const int half = BoardGeometry(box.BoardSize()).pitch / 2;
        return image.pixelColor(box.SlotPoint(piece) + QPoint(half, half));
    }
    QColor Corner(const QImage& image, int piece) const {
        return image.pixelColor(box.SlotPoint(piece));
    }

    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline std::unique_ptr<TccResource> resource;
    TccBox box;
};

TEST_F(TccBoxTest, ShowsEveryPieceOffTheBoardInItsSlotInEverySize) {
    for (TBoardSize size : {TBoardSize::bsSmall, TBoardSize::bsMedium, TBoardSize::bsLarge}) {
        box.SetBoardSize(size);
        const TBoardGeometry& g = BoardGeometry(size);
        EXPECT_EQ(box.size(), QSize(g.boxWidth, g.boxHeight));
        const QImage image = box.Picture().toImage();
        for (int piece = 16; piece < 48; ++piece) {
            const int slot = piece - 16;
            // The slot is piece - 16, laid out four to a row after a 1-pixel margin. Piece 21 is
            // slot 5, so its corner is at (1 + pitch, 1 + pitch).
            EXPECT_EQ(box.SlotPoint(piece),
                      QPoint(1 + g.pitch * (slot % 4), 1 + g.pitch * (slot / 4)));
            EXPECT_EQ(Middle(image, piece), fake_assets::PieceColour(piece)) << piece;
        }
        EXPECT_EQ(image.pixelColor(0, 0), kFrame);
        EXPECT_EQ(image.pixelColor(g.boxWidth - 1, g.boxHeight - 1), kFrame);
    }
}

TEST_F(TccBoxTest, PiecesOnTheBoardLeaveTheirSlotsEmptyAndTheMarkShowsAnyway) {
    // Zero-initialised, so any slot not set below holds square 0, which means off the board.
    TccBox::TPieceSquares squares{};
    for (int piece = 16; piece < 48; ++piece)
        squares[piece] = 0x33; // any square: on the board
    box.SetPieceSquares(squares);
    // Marks piece 20 by its id, even though every piece is on the board.
    box.SetSelectChessId(20);
    const QImage image = box.Picture().toImage();
    for (int piece = 16; piece < 48; ++piece)
        EXPECT_NE(Middle(image, piece), fake_assets::PieceColour(piece)) << piece;
    EXPECT_EQ(Corner(image, 20), fake_assets::kMark) << "the mark of a piece on the board";
    EXPECT_NE(Corner(image, 21), fake_assets::kMark);
    EXPECT_EQ(image.pixelColor(0, 0), kFrame);
}

TEST_F(TccBoxTest, PressesReportTheSlotsPieceAndNothingBetweenSlots) {
    QSignalSpy left(&box, &TccBox::SelectSquare);
    QSignalSpy right(&box, &TccBox::UnSelectSquare);
    const int half = BoardGeometry(box.BoardSize()).pitch / 2;
    TccBox::TPieceSquares squares{};
    squares[47] = 0x33; // an empty slot still reports its piece
    box.SetPieceSquares(squares);
    // Piece 47 is on the board, so its slot is empty, yet a click at the slot's centre still
    // reports 47.
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.SlotPoint(47) + QPoint(half, half));
    QTest::mouseClick(&box, Qt::RightButton, {}, box.SlotPoint(21) + QPoint(half, half));
    // A slot's top-left pixel lies outside any slot's hit area, so this click raises nothing.
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.SlotPoint(16)); // the corner: outside
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0][2].toInt(), 47);
    ASSERT_EQ(right.size(), 1);
    EXPECT_EQ(right[0][2].toInt(), 21);
    // (0, 0) is on the frame, and PieceAt answers 0 there.
    EXPECT_EQ(box.PieceAt(QPoint(0, 0)), 0);
}

} // namespace
