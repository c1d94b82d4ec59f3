#include "x11_link_fixture.h"

#include <QTest>
#include <X11/Xlib.h>

namespace {

constexpr int kPitch = 40;
const QPoint kOrigin(26, 28);

struct TClickCase {
    const char* name;
    TClickWay way;
    bool redTop;
};

class X11InputTest : public X11LinkTest, public ::testing::WithParamInterface<TClickCase> {
protected:
    // Where the board draws the intersection of a square index (0..89, red at the bottom).
    static QPoint PointOf(int index, bool redTop) {
        const int shown = redTop ? 89 - index : index;
        return kOrigin + QPoint(shown % 9 * kPitch, shown / 9 * kPitch);
    }
    bool Click(TLinkWindow board, QPoint point, TClickWay way) {
        return input->Button(board, point, true, way) && input->Button(board, point, false, way);
    }

    TOutsideBoardProcess outside;
};

// The red rook on a0 (index 81) goes to a1 (index 72): a click on each.
TEST_P(X11InputTest, TwoClicksMoveAPiece) {
    const TClickCase& click = GetParam();
    QStringList args = {"--pitch", QString::number(kPitch), "--origin", "26,28"};
    if (click.redTop)
        args << "--red-top";
    ASSERT_TRUE(outside.Start(*session, args));
    const TLinkWindow board = BoardOf(outside.Window());
    ASSERT_NE(board, 0u);
    const QPoint before = input->CursorPosition();

    // Back to back, as the link sends a move.
    ASSERT_TRUE(Click(board, PointOf(81, click.redTop), click.way));
    ASSERT_TRUE(Click(board, PointOf(72, click.redTop), click.way));
    EXPECT_EQ(outside.WaitForLine("selected "), QStringLiteral("selected a0"));
    EXPECT_TRUE(outside.WaitForLine("move ").startsWith("move a0a1 "));

    if (click.way == TClickWay::Cursor) {
        input->MoveCursor(before);
        EXPECT_EQ(input->CursorPosition(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, X11InputTest,
                         ::testing::Values(TClickCase{"Posted", TClickWay::Posted, false},
                                           TClickCase{"Sent", TClickWay::Sent, false},
                                           TClickCase{"CursorRedTop", TClickWay::Cursor, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(X11LinkTest, ClicksOffTheWindowAreRefused) {
    TOutsideBoardProcess outside;
    ASSERT_TRUE(outside.Start(*session, {"--pitch", QString::number(kPitch)}));
    const TLinkWindow board = BoardOf(outside.Window());
    const std::optional<QRect> rect = screen->WindowRect(board);
    ASSERT_TRUE(rect);
    for (TClickWay way : {TClickWay::Posted, TClickWay::Sent, TClickWay::Cursor}) {
        for (QPoint point : {QPoint(-1, 10), QPoint(10, -1), QPoint(rect->width(), 10),
                             QPoint(10, rect->height())})
            EXPECT_FALSE(input->Button(board, point, true, way)) << point.x() << "," << point.y();
    }
    EXPECT_FALSE(input->Button(0, QPoint(10, 10), true, TClickWay::Posted));
}

// The real pointer would press the window on top: a covered point is refused for both pointer
// ways, while a posted event still reaches the window it names.
TEST_F(X11LinkTest, PointerClicksRefuseACoveredPoint) {
    TOutsideBoardProcess below, above;
    ASSERT_TRUE(below.Start(*session, {"--pitch", QString::number(kPitch)}));
    ASSERT_TRUE(above.Start(*session, {"--pitch", QString::number(kPitch)}));
    const std::optional<QRect> belowRect = screen->WindowRect(below.Window());
    ASSERT_TRUE(belowRect);
    const TLinkWindow board = BoardOf(below.Window());
    ASSERT_NE(board, 0u);
    ASSERT_TRUE(MoveWindowUntil(above.Window(), belowRect->topLeft(), [&] {
        return screen->TopLevelOf(screen->WindowAt(belowRect->center())) == above.Window();
    })) << "the window manager did not put the second window over the first";

    const std::optional<QRect> boardRect = screen->WindowRect(board);
    ASSERT_TRUE(boardRect);
    const QPoint middle(boardRect->width() / 2, boardRect->height() / 2);
    // The link asks first, to hold the move and say why.
    EXPECT_EQ(input->Refusal(board, middle, TClickWay::Sent), TClickRefusal::Covered);
    EXPECT_EQ(input->Refusal(board, middle, TClickWay::Posted), TClickRefusal::Free);
    EXPECT_FALSE(input->Button(board, middle, true, TClickWay::Sent));
    EXPECT_FALSE(input->Button(board, middle, true, TClickWay::Cursor));
    EXPECT_TRUE(input->Button(board, middle, true, TClickWay::Posted));
    EXPECT_TRUE(input->Button(board, middle, false, TClickWay::Posted));
}

} // namespace
