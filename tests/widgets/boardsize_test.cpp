#include "widgets/boardsize.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase {
    TBoardSize size;
    int width, height, pitch, firstLine, lampRight, lampBottom;
};

constexpr SizeCase kSizes[] = {
    {TBoardSize::bsSmall, 292, 318, 26, 42, 268, 294},
    {TBoardSize::bsMedium, 432, 472, 40, 56, 408, 448},
    {TBoardSize::bsLarge, 572, 626, 54, 70, 548, 602},
};

TEST(BoardGeometry, EachSizeHasTheTableValuesAndEqualMargins) {
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(static_cast<int>(c.size));
        const TBoardGeometry& g = BoardGeometry(c.size);
        EXPECT_EQ(g.width, c.width);
        EXPECT_EQ(g.height, c.height);
        EXPECT_EQ(g.pitch, c.pitch);
        EXPECT_EQ(g.Intersection(0, 0), (TPointI{c.firstLine, c.firstLine}));
        const TPointI last = g.Intersection(8, 9);
        EXPECT_EQ(c.width - last.x, c.firstLine);
        EXPECT_EQ(c.height - last.y, c.firstLine);
        EXPECT_EQ(g.Lamp(0), (TPointI{8, 8}));
        EXPECT_EQ(g.Lamp(1), (TPointI{c.lampRight, 8}));
        EXPECT_EQ(g.Lamp(2), (TPointI{8, c.lampBottom}));
        EXPECT_EQ(g.Lamp(3), (TPointI{c.lampRight, c.lampBottom}));
    }
}

TEST(BoardGeometry, SquaresAndIndicesMapBothWays) {
    for (int index = 0; index < kIntersectionCount; ++index) {
        EXPECT_EQ(IndexOfSquare(SquareOfIndex(index)), index);
    }
    EXPECT_EQ(SquareOfIndex(0), 0x33);
    EXPECT_EQ(SquareOfIndex(89), 0xCB);
    EXPECT_EQ(DrawnIndexOfSquare(0xCB, true), 0);
    EXPECT_EQ(DrawnIndexOfSquare(0xC7, false), 85);
    for (int square : {0, 0x32, 0x3C, 0x23, 0xD3, 0xFF}) {
        EXPECT_EQ(IndexOfSquare(square), -1) << square;
    }
}

TEST(BoardGeometry, EveryIntersectionCentreHitsItsOwnCircleAndGapsHitNone) {
    for (const SizeCase& c : kSizes) {
        const TBoardGeometry& g = BoardGeometry(c.size);
        for (int index = 0; index < kIntersectionCount; ++index) {
            const TPointI centre = g.Intersection(index % 9, index / 9);
            ASSERT_EQ(IndexAtPoint(g, centre.x, centre.y), index);
            // The middle of a square of four intersections lies outside all four circles.
            if (index % 9 < 8 && index / 9 < 9) {
                EXPECT_EQ(IndexAtPoint(g, centre.x + g.pitch / 2, centre.y + g.pitch / 2), -1);
            }
        }
        // The circle spans from the picture point + 1 over pitch - 2 pixels.
        const TPointI corner = g.PiecePoint(0);
        const int radius = g.ClickDiameter() / 2;
        EXPECT_EQ(IndexAtPoint(g, corner.x + 1, corner.y + 1 + radius), 0);
        EXPECT_EQ(IndexAtPoint(g, corner.x, corner.y + 1 + radius), -1);
        EXPECT_EQ(IndexAtPoint(g, 0, 0), -1);
    }
}

} // namespace
