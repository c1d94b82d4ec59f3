/*
 * Drives TccBoard through its setters and checks the pixmap that Picture() returns, probing
 * colours at points computed from BoardGeometry for the current size. This keeps drawing,
 * hit-testing and geometry checked against one another. A suite-wide TccResource is loaded once
 * from the pictures fake_assets::Write puts in a temporary folder, and each test's board receives
 * it in SetUp. Mouse tests press or send events and read SelectSquare and UnSelectSquare through
 * QSignalSpy. The drag fixture adds a slot that marks each pressed square as the selection.
 * FitSize and the pictures under the source tree are checked without the fixture.
 */
#include "fake_assets.h"
#include "widgets/ccboard.h"
#include "widgets/ccresource.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Slot numbers shared by kStartPieceSquares and fake_assets::PieceColour, inside the 16..47 range
// of piece slots. The red king starts on 0xC7, which is index 85, and the black king on 0x37.
constexpr int kRedKing = 16;
constexpr int kBlackKing = 32;

class TccBoardTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The folder must exist before LoadImages reads its
    // png subfolder, and the resource then lives until TearDownTestSuite.
    static void SetUpTestSuite() {
        folder = std::make_unique<QTemporaryDir>();
        fake_assets::Write(folder->path());
        resource = std::make_unique<TccResource>();
        resource->LoadImages(folder->filePath("png"));
    }
    // The resource is released before the folder whose files it was read from, the reverse of
    // their creation order.
    static void TearDownTestSuite() {
        resource.reset();
        folder.reset();
    }

    // gtest builds a new fixture for every test, so each test starts from a fresh board and
    // settings such as SetReverse do not carry over.
    void SetUp() override { board.SetChessResource(resource.get()); }

    // Colour in the middle of the picture drawn at an intersection index.
    QColor AtIndex(const QImage& image, int index) const {
        // The geometry is looked up on each call, so the probe follows whatever size the board has
        // at that moment. PiecePoint is the top-left corner of a pitch-sided cell, and half a
        // pitch in lands on its centre.
        const TBoardGeometry& g = BoardGeometry(board.BoardSize());
        const TPointI corner = g.PiecePoint(index);
        return image.pixelColor(corner.x + g.pitch / 2, corner.y + g.pitch / 2);
    }
    // Probes the cell's top-left pixel, where the mark's frame is drawn, while AtIndex's centre
    // probe still sees the piece underneath.
    QColor MarkPixel(const QImage& image, int index) const {
        const TPointI corner = BoardGeometry(board.BoardSize()).PiecePoint(index);
        return image.pixelColor(corner.x, corner.y);
    }
    // Lamp gives the top-left corner of a kLampSize square, and its centre is probed. The lamp
    // test reads corners 0 and 1 as the top edge and 2 and 3 as the bottom edge.
    QColor Lamp(const QImage& image, int corner) const {
        const TPointI at = BoardGeometry(board.BoardSize()).Lamp(corner);
        return image.pixelColor(at.x + kLampSize / 2, at.y + kLampSize / 2);
    }

    // Static inline members let the fixture hold the suite-wide objects without a definition
    // outside the class. They are null before SetUpTestSuite and after TearDownTestSuite.
    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline std::unique_ptr<TccResource> resource;
    TccBoard board;
};

TEST_F(TccBoardTest, DrawsEveryPieceOfTheStartPositionAtItsIntersectionInEverySize) {
    // Each preset size is drawn with its own geometry, so every probe point is recomputed for each
    // size.
    for (TBoardSize size : {TBoardSize::bsSmall, TBoardSize::bsMedium, TBoardSize::bsLarge}) {
        board.SetBoardSize(size);
        const QImage image = board.Picture().toImage();
        int drawn = 0;
        // Slots 16..47 are the 32 pieces. Each start square becomes an index of rank * 9 + file;
        // for example, 0xC3 (file 0, rank 9) becomes 81.
        for (int slot = 16; slot < 48; ++slot) {
            const int index = IndexOfSquare(TccBoard::kStartPieceSquares[slot]);
            EXPECT_EQ(AtIndex(image, index), fake_assets::PieceColour(slot)) << slot;
            ++drawn;
        }
        // Confirms the loop covered all 32 piece slots for this size.
        EXPECT_EQ(drawn, 32);
        // Index 40 is file 4, rank 4. No piece starts there, so the board picture itself must
        // show.
        EXPECT_EQ(AtIndex(image, 4 * 9 + 4), fake_assets::kBoard); // the empty river
        // The dot at kCoordinateDot lies on the coordinates overlay, whose colour differs between
        // the normal layer and the turned layer.
        EXPECT_EQ(image.pixelColor(fake_assets::kCoordinateDot, fake_assets::kCoordinateDot),
                  fake_assets::kNormalCoordinates);
    }
}

TEST_F(TccBoardTest, TurnedBoardShowsTheRedKingAtTheTopAndTheTurnedOverlay) {
    // Turning maps index i to 89 - i, so the red king at index 85 is drawn at 89 - 85 = 4 on the
    // top row.
    board.SetReverse(true);
    const QImage image = board.Picture().toImage();
    EXPECT_EQ(AtIndex(image, 89 - 85), fake_assets::PieceColour(kRedKing));
    EXPECT_EQ(AtIndex(image, 89 - 4), fake_assets::PieceColour(kBlackKing));
    // Square 0x93 is file 0, rank 6, which is index 54. Turned, it is drawn at 89 - 54 = 35, and
    // slot 27 is the piece that starts there.
    EXPECT_EQ(AtIndex(image, 89 - IndexOfSquare(0x93)), fake_assets::PieceColour(27));
    EXPECT_EQ(image.pixelColor(fake_assets::kCoordinateDot, fake_assets::kCoordinateDot),
              fake_assets::kTurnedCoordinates);
}

TEST_F(TccBoardTest, CapturedPiecesAreNotDrawn) {
    // Copies the start position, so only the one slot changed below differs from it.
    TccBoard::TPieceSquares squares = TccBoard::kStartPieceSquares;
    // A square of 0 takes slot 23 off the board. Its start square 0xC3 then shows bare board,
    // while slot 24 on 0xCB is still drawn.
    squares[23] = 0; // a red rook taken
    board.SetPieceSquares(squares);
    const QImage image = board.Picture().toImage();
    EXPECT_EQ(AtIndex(image, IndexOfSquare(0xC3)), fake_assets::kBoard);
    EXPECT_EQ(AtIndex(image, IndexOfSquare(0xCB)), fake_assets::PieceColour(24));
}

TEST_F(TccBoardTest, MarksAreDrawnOverPiecesOnlyWhereSet) {
    // Counts every pixel of exactly the kMark colour. The first expectation below shows that
    // nothing else in the picture has that colour.
    const auto markCount = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixelColor(x, y) == fake_assets::kMark;
            }
        }
        return count;
    };
    EXPECT_EQ(markCount(board.Picture().toImage()), 0);

    // 0x34 is file 1, rank 0 (index 1), and 0x55 is file 2, rank 2 (index 20). Both squares are
    // marked at once.
    board.SetMarks(0x34, 0x55);
    QImage image = board.Picture().toImage();
    EXPECT_EQ(MarkPixel(image, IndexOfSquare(0x34)), fake_assets::kMark);
    EXPECT_EQ(MarkPixel(image, IndexOfSquare(0x55)), fake_assets::kMark);
    EXPECT_EQ(AtIndex(image, IndexOfSquare(0x34)),
              fake_assets::PieceColour(37)); // the piece shows through
    const int pitch = BoardGeometry(board.BoardSize()).pitch;
    // Each mark is a one-pixel frame around a pitch-sided cell, which has 4 * (pitch - 1) pixels.
    // Two marks double that, so a pitch of 10 would give 72.
    EXPECT_EQ(markCount(image), 2 * 4 * (pitch - 1));

    board.SetReverse(true);
    image = board.Picture().toImage();
    // Turned, the mark on index 1 moves with its square to 89 - 1 = 88, and the unturned spot
    // loses it.
    EXPECT_EQ(MarkPixel(image, 89 - IndexOfSquare(0x34)), fake_assets::kMark);
    EXPECT_NE(MarkPixel(image, IndexOfSquare(0x34)), fake_assets::kMark);
}

TEST_F(TccBoardTest, LampsOfTheSideToMoveAreLitOnItsOwnEdge) {
    // topLit tells whether the top pair of lamps is the lit one.
    struct LampCase {
        int turn;
        bool reverse;
        bool topLit;
    };
    // Turn 0 lights the bottom pair and turn 1 the top pair, and turning the board swaps the two.
    // In all four combinations the lit pair sits on the edge nearest the side to move.
    for (const LampCase c : {LampCase{0, false, false}, LampCase{1, false, true},
                             LampCase{0, true, true}, LampCase{1, true, false}}) {
        // Labels any failure inside the loop with the case that produced it.
        SCOPED_TRACE(testing::Message() << "turn " << c.turn << " reverse " << c.reverse);
        board.SetCurrTurn(c.turn);
        board.SetReverse(c.reverse);
        const QImage image = board.Picture().toImage();
        const QColor top = c.topLit ? fake_assets::kLampOn : fake_assets::kLampOff;
        const QColor bottom = c.topLit ? fake_assets::kLampOff : fake_assets::kLampOn;
        EXPECT_EQ(Lamp(image, 0), top);
        EXPECT_EQ(Lamp(image, 1), top);
        EXPECT_EQ(Lamp(image, 2), bottom);
        EXPECT_EQ(Lamp(image, 3), bottom);
    }
}

TEST_F(TccBoardTest, WithoutPicturesTheBoardIsBlackAndShowMaskOutlinesTheCircles) {
    // Unlike the fixture's board, this board gets no SetChessResource, so it draws no pictures at
    // all.
    TccBoard bare;
    bare.SetShowMask(true);
    const QImage image = bare.Picture().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    const TBoardGeometry& g = BoardGeometry(bare.BoardSize());
    const TPointI corner = g.PiecePoint(0);
    // The outline passes through the top of the first circle.
    int blue = 0;
    // Scans one row just below the top of cell 0 across its full width. Any blue pixel there shows
    // the mask outline crossing it, while the cell's centre stays black.
    for (int x = corner.x; x < corner.x + g.pitch; ++x) {
        blue += image.pixelColor(x, corner.y + 1) == QColor(Qt::blue);
    }
    EXPECT_GT(blue, 0);
    EXPECT_EQ(AtIndex(image, 0), QColor(Qt::black));
}

TEST_F(TccBoardTest, SizeFollowsBoardSizeAndResizingPutsItBack) {
    // Going small, then large, then back to medium checks size changes in both directions.
    for (TBoardSize size : {TBoardSize::bsSmall, TBoardSize::bsLarge, TBoardSize::bsMedium}) {
        board.SetBoardSize(size);
        const TBoardGeometry& g = BoardGeometry(size);
        EXPECT_EQ(board.size(), QSize(g.width, g.height));
        // Whatever size is asked for, the board returns to its geometry's width and height, and
        // its picture keeps that size too.
        board.resize(100, 100);
        EXPECT_EQ(board.size(), QSize(g.width, g.height));
        EXPECT_EQ(board.Picture().size(), QSize(g.width, g.height));
    }
}

TEST_F(TccBoardTest, SquareUnderAPointInBothOrientations) {
    for (TBoardSize size : {TBoardSize::bsSmall, TBoardSize::bsMedium, TBoardSize::bsLarge}) {
        board.SetBoardSize(size);
        const TBoardGeometry& g = BoardGeometry(size);
        for (bool reverse : {false, true}) {
            board.SetReverse(reverse);
            // Each intersection's point must hit the square drawn there. Turned, index 0's point
            // at the top left answers SquareOfIndex(89), the square of file 8, rank 9.
            for (int index = 0; index < kIntersectionCount; ++index) {
                const TPointI at = g.Intersection(index % 9, index / 9);
                const int expected = SquareOfIndex(reverse ? 89 - index : index);
                ASSERT_EQ(board.SquareAt(QPoint(at.x, at.y)), expected);
            }
            const TPointI first = g.Intersection(0, 0);
            // Half a pitch right of and below the first intersection lies between intersections,
            // and SquareAt answers 0 there in both orientations.
            EXPECT_EQ(board.SquareAt(QPoint(first.x + g.pitch / 2, first.y + g.pitch / 2)), 0);
        }
    }
}

// Between the presets and beyond them the board is drawn to the widget's size: each piece
// under the point that selects its square, clicks and drawing agreeing in both orientations.
TEST_F(TccBoardTest, ShownAtAnySizeItDrawsAndHitsEveryIntersection) {
    board.SetBoardSize(TBoardSize::bsSmall);
    // Every shown size keeps about the same width-to-height ratio (230 / 252 ≈ 0.913). The ratios
    // run from below the smallest preset to above the largest.
    for (const QSize shown : {QSize(230, 252), QSize(360, 394), QSize(500, 547), QSize(900, 985)}) {
        SCOPED_TRACE(shown.width());
        board.SetShownSize(shown);
        EXPECT_EQ(board.size(), shown);
        EXPECT_EQ(board.BoardSize(), TBoardSize::bsSmall) << "the preset stays chosen";
        for (bool reverse : {false, true}) {
            board.SetReverse(reverse);
            const QImage image = board.Picture().toImage();
            ASSERT_EQ(image.size(), shown);
            for (int index = 0; index < kIntersectionCount; ++index) {
                // PointOfSquare and SquareAt must invert each other at every shown size and in
                // both orientations.
                const int square = SquareOfIndex(index);
                const QPoint at = board.PointOfSquare(square);
                ASSERT_EQ(board.SquareAt(at), square) << index;
                // Searches slots 16..47 for the piece that starts on this square. Reaching 48
                // means no piece starts there, so the board colour is expected instead.
                int slot = 16;
                while (slot < 48 && TccBoard::kStartPieceSquares[slot] != square)
                    ++slot;
                EXPECT_EQ(image.pixelColor(at),
                          slot < 48 ? fake_assets::PieceColour(slot) : fake_assets::kBoard)
                    << index;
            }
        }
    }
    board.SetReverse(false);
}

TEST_F(TccBoardTest, AKingInCheckIsRingedInRed) {
    const int blackKing = TccBoard::kStartPieceSquares[kBlackKing];
    const int index = IndexOfSquare(blackKing);
    const auto ringPixel = [&] {
        const TBoardGeometry& g = BoardGeometry(board.BoardSize());
        const TPointI corner = g.PiecePoint(index);
        // Probes one pixel in from the cell's left edge at mid-height, where a ring around the
        // piece would lie.
        return board.Picture().toImage().pixelColor(corner.x + 1, corner.y + g.pitch / 2);
    };
    EXPECT_EQ(ringPixel(), fake_assets::PieceColour(kBlackKing));
    board.SetCheckedSquare(blackKing);
    const QColor ring = ringPixel();
    // The ring is checked by colour ranges rather than an exact value. Red must be above 150 and
    // blue below 90.
    EXPECT_GT(ring.red(), 150);
    EXPECT_LT(ring.blue(), 90);
    // A checked square of 0 removes the ring, and the piece's own colour returns.
    board.SetCheckedSquare(0);
    EXPECT_EQ(ringPixel(), fake_assets::PieceColour(kBlackKing));
}

// FitSize picks the largest board that fits an area. An area slightly larger than a preset gets
// the preset's own size, as 295 x 320 gets 292 x 318.
TEST(TccBoardFit, TheLargestBoardInAnAreaAndThePresetsWhereTheyFillIt) {
    const struct {
        QSize area;
        QSize fit;
    } cases[] = {
        {{292, 318}, {292, 318}}, // the presets are drawn one to one
        {{295, 320}, {292, 318}},
        {{580, 630}, {572, 626}},
        {{1000, 700}, {639, 699}}, // wide: the height decides
        {{400, 1000}, {400, 437}}, // tall: the width decides
        {{100, 100}, {91, 99}},
    };
    // Wide areas are limited by their height and tall ones by their width. So 1000 x 700 gives a
    // board 699 high, and 400 x 1000 gives one 400 wide.
    for (const auto& c : cases)
        EXPECT_EQ(TccBoard::FitSize(c.area), c.fit) << c.area.width() << "x" << c.area.height();
}

TEST_F(TccBoardTest, PressesRaiseTheRightEventWithPositionAndSquare) {
    board.SetBoardSize(TBoardSize::bsSmall);
    board.show();
    QSignalSpy select(&board, &TccBoard::SelectSquare);
    QSignalSpy unselect(&board, &TccBoard::UnSelectSquare);

    // On the small board, (42, 42) hits square 0x33, which is file 0, rank 0. SelectSquare carries
    // x, y and the square.
    QTest::mousePress(&board, Qt::LeftButton, {}, QPoint(42, 42));
    ASSERT_EQ(select.count(), 1);
    EXPECT_EQ(select[0], (QList<QVariant>{42, 42, 0x33}));

    board.SetReverse(true);
    // Turned, nearly the same point hits 0xCB, which is file 8, rank 9, the square that index 89 -
    // 0 maps to.
    QTest::mousePress(&board, Qt::LeftButton, {}, QPoint(43, 41));
    ASSERT_EQ(select.count(), 2);
    EXPECT_EQ(select[1], (QList<QVariant>{43, 41, 0xCB}));

    // On the turned board the far corner (250, 276) is square 0x33 again. The right button reports
    // it through UnSelectSquare.
    QTest::mousePress(&board, Qt::RightButton, {}, QPoint(250, 276));
    ASSERT_EQ(unselect.count(), 1);
    EXPECT_EQ(unselect[0], (QList<QVariant>{250, 276, 0x33}));

    // Between intersections, and on a disabled board, nothing is raised.
    QTest::mousePress(&board, Qt::LeftButton, {}, QPoint(55, 55));
    board.setEnabled(false);
    QTest::mousePress(&board, Qt::LeftButton, {}, QPoint(42, 42));
    EXPECT_EQ(select.count(), 2);
    EXPECT_EQ(unselect.count(), 1);
}

TEST_F(TccBoardTest, RightClickRaisesUnSelectAndOpensThePopupMenu) {
    QMenu menu;
    menu.addAction(QStringLiteral("复制局面"));
    board.SetPopupMenu(&menu);
    board.show();
    QSignalSpy unselect(&board, &TccBoard::UnSelectSquare);
    const QPoint at(56, 56);
    // The right-button press alone raises UnSelectSquare. The menu opens on the separate
    // context-menu event sent just below.
    QTest::mousePress(&board, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, board.mapToGlobal(at));
    QApplication::sendEvent(&board, &event);
    EXPECT_EQ(unselect.count(), 1);
    EXPECT_TRUE(menu.isVisible());
    // Closes the menu so it is no longer visible once the test ends.
    menu.close();
}

TEST_F(TccBoardTest, HintDotsSitOnTheirIntersectionsInBothOrientations) {
    // 0x75 is file 2, rank 4, and 0xC3 is file 0, rank 9, where slot 23 starts.
    const int empty = 0x75, occupied = 0xC3; // a river point and the red rook's
    QImage image = board.Picture().toImage();
    ASSERT_EQ(AtIndex(image, IndexOfSquare(empty)), fake_assets::kBoard);
    // Hints() returns the squares in the order they were given.
    board.SetHints({empty, occupied});
    EXPECT_EQ(board.Hints(), (QList<int>{empty, occupied}));
    image = board.Picture().toImage();
    EXPECT_NE(AtIndex(image, IndexOfSquare(empty)), fake_assets::kBoard);
    EXPECT_NE(AtIndex(image, IndexOfSquare(occupied)), fake_assets::PieceColour(23))
        << "a capture is marked over the piece";
    // 0x76 is the point next to 0x75 and has no hint, so the bare board shows there.
    EXPECT_EQ(AtIndex(image, IndexOfSquare(0x76)), fake_assets::kBoard) << "a square not hinted";

    board.SetReverse(true);
    image = board.Picture().toImage();
    EXPECT_NE(AtIndex(image, 89 - IndexOfSquare(empty)), fake_assets::kBoard);
    EXPECT_EQ(AtIndex(image, IndexOfSquare(empty)), fake_assets::kBoard);

    // An empty list removes every hint, including the one drawn at the turned position.
    board.SetHints({});
    image = board.Picture().toImage();
    EXPECT_EQ(AtIndex(image, 89 - IndexOfSquare(empty)), fake_assets::kBoard);
}

// A drag is a press on the selected piece, moves with the button down and a release elsewhere.
class TccBoardDragTest : public TccBoardTest {
protected:
    // The signal hookup uses the board as its context object, so the connection ends when the
    // fixture's board is destroyed.
    void SetUp() override {
        TccBoardTest::SetUp();
        board.SetBoardSize(TBoardSize::bsSmall);
        board.show();
        // The owner's part: a pressed piece becomes the selected one, as the game decides.
        QObject::connect(&board, &TccBoard::SelectSquare, &board, [this](int, int, int square) {
            // Clearing selectable plays a game that refuses the pressed piece. Otherwise
            // SetMarks(square, 0) marks the pressed square as the selection that a drag starts
            // from.
            if (selectable)
                board.SetMarks(square, 0);
        });
    }
    QPoint PointOf(int square) const {
        // The low nibble minus 3 is the file and the high nibble minus 3 is the rank. So 0xC3 is
        // file 0, rank 9, and 0xA3 is file 0, rank 7.
        const TPointI at =
            BoardGeometry(board.BoardSize()).Intersection((square & 15) - 3, (square >> 4) - 3);
        return {at.x, at.y};
    }
    void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        // The event's button is always the left one. buttons gives the buttons still held, which
        // is NoButton on a release.
        QMouseEvent event(type, at, board.mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(&board, &event);
    }
    void Drag(int from, const QList<QPoint>& moves, QPoint release) {
        Send(QEvent::MouseButtonPress, PointOf(from), Qt::LeftButton);
        for (const QPoint& at : moves)
            Send(QEvent::MouseMove, at, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, release, Qt::NoButton);
    }
    // The third argument of each SelectSquare call is its square.
    QList<int> Selected(const QSignalSpy& spy) const {
        QList<int> squares;
        for (const QList<QVariant>& call : spy)
            squares << call[2].toInt();
        return squares;
    }

    bool selectable = true;
};

TEST_F(TccBoardDragTest, LettingGoOfADraggedPieceSelectsItsTarget) {
    const int rook = 0xC3, target = 0xA3;
    QSignalSpy select(&board, &TccBoard::SelectSquare);
    // The midpoint between the rook's intersection and the target's, two ranks apart on file 0.
    const QPoint halfway = (PointOf(rook) + PointOf(target)) / 2;
    Send(QEvent::MouseButtonPress, PointOf(rook), Qt::LeftButton);
    Send(QEvent::MouseMove, halfway, Qt::LeftButton);
    // While dragged the piece follows the mouse and leaves its square.
    const QImage image = board.Picture().toImage();
    EXPECT_EQ(AtIndex(image, IndexOfSquare(rook)), fake_assets::kBoard);
    EXPECT_EQ(image.pixelColor(halfway), fake_assets::PieceColour(23));
    Send(QEvent::MouseMove, PointOf(target), Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, PointOf(target), Qt::NoButton);
    // The press selects the rook, and letting go on the target raises SelectSquare a second time
    // with the target square.
    EXPECT_EQ(Selected(select), (QList<int>{rook, target}));
    EXPECT_EQ(AtIndex(board.Picture().toImage(), IndexOfSquare(rook)), fake_assets::PieceColour(23))
        << "back on its square until the owner moves it";
}

TEST_F(TccBoardDragTest, WhatIsNoDragRaisesOnlyThePress) {
    const int rook = 0xC3, target = 0xA3;
    const struct {
        const char* what;
        bool selectable;
        int from;
        QList<QPoint> moves;
        QPoint release;
    } cases[] = {
        {"a piece the game did not select", false, rook, {PointOf(target)}, PointOf(target)},
        {"let go on its own square", true, rook, {PointOf(target)}, PointOf(rook)},
        {"moved less than a drag", true, rook, {PointOf(rook) + QPoint(2, 0)}, PointOf(target)},
        {"let go between intersections",
         true,
         rook,
         {PointOf(target)},
         PointOf(target) + QPoint(13, 13)},
        {"pressed on an empty point", true, 0x75, {PointOf(target)}, PointOf(target)},
    };
    // Each case first clears the marks, so a selection left over from the previous case cannot
    // start a drag.
    for (const auto& c : cases) {
        board.SetMarks(0, 0);
        selectable = c.selectable;
        // A new spy for each case, so every case counts its signals from zero.
        QSignalSpy select(&board, &TccBoard::SelectSquare);
        Drag(c.from, c.moves, c.release);
        // Only the press's own SelectSquare is raised, carrying the pressed square.
        EXPECT_EQ(Selected(select), QList<int>{c.from}) << c.what;
    }
}

TEST(TccBoardDelivered, RealPicturesShowRedAndBlackPiecesApart) {
    TccResource resource;
    // Reads the pictures under the source tree's assets folder instead of the ones fake_assets
    // writes.
    resource.LoadImages(QStringLiteral(TESSALY_SOURCE_DIR "/assets/png"));
    TccBoard board;
    board.SetChessResource(&resource);
    for (TBoardSize size : {TBoardSize::bsSmall, TBoardSize::bsMedium, TBoardSize::bsLarge}) {
        board.SetBoardSize(size);
        const QImage image = board.Picture().toImage();
        const TBoardGeometry& g = BoardGeometry(size);
        // Count strongly red pixels inside a red and a black piece: the ink tells them apart.
        const auto redInk = [&](int square) {
            const TPointI corner = g.PiecePoint(IndexOfSquare(square));
            int count = 0;
            for (int y = corner.y; y < corner.y + g.pitch; ++y) {
                for (int x = corner.x; x < corner.x + g.pitch; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // A pixel counts as strongly red when red is above 140 and green and blue are
                    // both below 80.
                    count += c.red() > 140 && c.green() < 80 && c.blue() < 80;
                }
            }
            return count;
        };
        // The red king's cell must hold more such pixels than one pitch's worth, and the black
        // king's cell must hold none.
        EXPECT_GT(redInk(0xC7), g.pitch) << "red king";
        EXPECT_EQ(redInk(0x37), 0) << "black king";
    }
}

} // namespace
