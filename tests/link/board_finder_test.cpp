#include "fake_link.h"
#include "link/board_finder.h"
#include "link/calibration.h"

#include <gtest/gtest.h>

namespace {

const QString kStart =
    QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR");

} // namespace

// The start position is found without a point at pitches from small to large, red at either
// side, wherever it lies in the window; calibrating at the point found reads it back.
TEST(BoardFinder, FindsTheStartPositionAtAnyPitchSideAndPlace) {
    const struct {
        int pitch;
        QPoint origin;
        bool redAtTop;
    } cases[] = {
        {20, QPoint(40, 30), false}, {33, QPoint(161, 77), true}, {48, QPoint(25, 25), false},
        {48, QPoint(90, 120), true}, {70, QPoint(30, 30), false},
    };
    for (const auto& c : cases) {
        TFakeDesktop desk;
        desk.Pitch = c.pitch;
        desk.PieceHalf = c.pitch * 2 / 5;
        desk.Origin = c.origin;
        desk.Show(kStart, c.redAtTop);
        const std::optional<TFoundBoard> found = FindStartBoard(desk, TFakeDesktop::kBoard);
        ASSERT_TRUE(found) << c.pitch;
        EXPECT_EQ(found->Pitch, c.pitch);
        EXPECT_LE((found->Point - c.origin).manhattanLength(), 2)
            << c.pitch << ": " << found->Point.x() << "," << found->Point.y();
        TConnConfig config;
        config.mask_radius = c.pitch / 4;
        ASSERT_TRUE(CalibrateGrid(desk, TFakeDesktop::kBoard, found->Point, found->Pitch, config))
            << c.pitch;
        EXPECT_EQ(config.square_width, c.pitch - 1);
        EXPECT_EQ(ReadCodes(desk, TFakeDesktop::kBoard, config), desk.Drawn) << c.pitch;
    }
}

// A board that is not the start position, or none at all, is not taken for one.
TEST(BoardFinder, FindsNothingWithoutTheStartPosition) {
    for (const QString& board :
         {QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR"),
          QStringLiteral("4k4/9/9/9/9/9/9/9/9/4K4"), QString()}) {
        TFakeDesktop desk;
        desk.Show(board);
        EXPECT_FALSE(FindStartBoard(desk, TFakeDesktop::kBoard)) << board.toStdString();
    }
    TFakeDesktop gone;
    gone.MainThere = false;
    EXPECT_FALSE(FindStartBoard(gone, TFakeDesktop::kBoard));
}
