#include "link/window_finder.h"
#include "x11_link_fixture.h"

#include <QTest>
#include <X11/Xlib.h>
#include <functional>

namespace {

constexpr int kPitch = 48;
const QPoint kOrigin(30, 30);

const QStringList kBoardArgs = {QStringLiteral("--pitch"), QString::number(kPitch),
                                QStringLiteral("--origin"), QStringLiteral("30,30")};

class X11ScreenTest : public X11LinkTest {
protected:
    // The outside window changes its title and shows or hides its buttons one after the other,
    // and the X server takes its time on a loaded machine: wait up to five seconds.
    static bool Eventually(const std::function<bool()>& condition) {
        for (int i = 0; i < 100; ++i) {
            if (condition())
                return true;
            QTest::qWait(50);
        }
        return condition();
    }
    bool TitleSays(const QString& word) {
        return Eventually([&] { return screen->Title(outside.Window()).contains(word); });
    }

    TOutsideBoardProcess outside;
};

TEST_F(X11ScreenTest, FindsTheWindowByItsTitleAndItsBoardUnderAPoint) {
    ASSERT_TRUE(outside.Start(*session, kBoardArgs + QStringList{"--caption", "对弈甲"}));
    const std::vector<TLinkWindow> windows = screen->TopLevelWindows();
    EXPECT_NE(std::find(windows.begin(), windows.end(), outside.Window()), windows.end());
    EXPECT_EQ(screen->Title(outside.Window()), QStringLiteral("对弈甲 空闲"));

    const TLinkWindow board = BoardOf(outside.Window());
    ASSERT_NE(board, 0u);
    EXPECT_NE(board, outside.Window());
    EXPECT_EQ(screen->TopLevelOf(board), outside.Window());
    EXPECT_EQ(screen->TopLevelOf(outside.Window()), outside.Window());
    const std::optional<QRect> rect = screen->WindowRect(board);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->size(), QSize(2 * kOrigin.x() + 8 * kPitch, 2 * kOrigin.y() + 9 * kPitch));
    EXPECT_EQ(screen->ActivePopup(outside.Window()), 0u); // no dialog in front
}

TEST_F(X11ScreenTest, CaptureReadsTheBoardAsDrawnAndOffTheWindowAsBlack) {
    ASSERT_TRUE(outside.Start(*session, kBoardArgs));
    const TLinkWindow board = BoardOf(outside.Window());
    const std::optional<QRect> rect = screen->WindowRect(board);
    ASSERT_TRUE(rect);
    // Past the right edge by 20 pixels.
    const QRect wanted(0, 0, rect->width() + 20, rect->height());
    const std::optional<TLinkPixels> pixels = screen->Capture(board, wanted);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->width, wanted.width());
    ASSERT_EQ(pixels->height, wanted.height());
    EXPECT_EQ(pixels->At(wanted.width() - 1, 100), 0u);
    // The middle of an empty cell is the board's colour, the river's edge a line.
    EXPECT_EQ(pixels->At(kOrigin.x() + kPitch / 2, kOrigin.y() + kPitch / 2), 0xE8C888u);
    EXPECT_EQ(pixels->At(kOrigin.x() + 4 * kPitch + kPitch / 2, kOrigin.y() + 4 * kPitch),
              0x503010u);

    // The two red rooks look alike, the black rook above them does not.
    const auto square = [&](int column, int row) {
        std::vector<std::uint32_t> cell;
        const QPoint centre = kOrigin + QPoint(column * kPitch, row * kPitch);
        for (int y = -kPitch / 4; y < kPitch / 4; ++y)
            for (int x = -kPitch / 4; x < kPitch / 4; ++x)
                cell.push_back(pixels->At(centre.x() + x, centre.y() + y));
        return cell;
    };
    EXPECT_EQ(square(0, 9), square(8, 9));
    EXPECT_NE(square(0, 9), square(0, 0));
    EXPECT_NE(square(0, 9), square(1, 9));

    // Pixels over the socket are the same as through shared memory.
    screen->UseSharedMemory(false);
    const std::optional<TLinkPixels> plain = screen->Capture(board, wanted);
    screen->UseSharedMemory(true);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->rgb, pixels->rgb);
}

// The server cannot attach our shared memory (an IPC namespace of our own, a remote server):
// capture reads over the socket from the very first call, and no refused attach makes a
// window look gone.
TEST_F(X11ScreenTest, ARefusedSharedMemoryAttachFallsBackToPlainReads) {
    ASSERT_TRUE(outside.Start(*session, kBoardArgs));
    const TLinkWindow board = BoardOf(outside.Window());
    const std::optional<QRect> rect = screen->WindowRect(board);
    ASSERT_TRUE(rect);
    const QRect wanted(0, 0, rect->width(), rect->height());
    TX11Screen foreign(*display);
    foreign.UseForeignSegmentIds();
    const std::optional<TLinkPixels> first = foreign.Capture(board, wanted);
    ASSERT_TRUE(first) << "the refused attach was taken for a window gone";
    screen->UseSharedMemory(false);
    const std::optional<TLinkPixels> plain = screen->Capture(board, wanted);
    screen->UseSharedMemory(true);
    ASSERT_TRUE(plain);
    EXPECT_EQ(first->rgb, plain->rgb);
    EXPECT_EQ(foreign.Capture(board, wanted)->rgb, plain->rgb);
}

// Of two windows whose titles match, the one on top is linked, whichever came first.
TEST_F(X11ScreenTest, OfTwoMatchingWindowsTheTopmostIsFound) {
    TOutsideBoardProcess second;
    ASSERT_TRUE(outside.Start(*session, kBoardArgs + QStringList{"--caption", "对弈丙"}));
    ASSERT_TRUE(second.Start(*session, kBoardArgs + QStringList{"--caption", "对弈丙"}));
    TConnConfig scheme;
    scheme.title = QStringLiteral("对弈丙");
    scheme.square_width = kPitch - 1;
    for (const TOutsideBoardProcess* top : {&outside, &second, &outside}) {
        const std::optional<QRect> at = screen->WindowRect(top->Window());
        ASSERT_TRUE(at);
        EXPECT_TRUE(MoveWindowUntil(top->Window(), at->topLeft(), [&] {
            return FindLinkWindow(*screen, scheme) == top->Window();
        })) << "window " << top->Window();
    }
}

// The server cannot read what lies off the screen: that part reads black, the rest as drawn.
TEST_F(X11ScreenTest, AWindowPartlyOffTheScreenReadsBlackThere) {
    ASSERT_TRUE(outside.Start(*session, kBoardArgs));
    const TLinkWindow board = BoardOf(outside.Window());
    std::optional<QRect> rect;
    ASSERT_TRUE(MoveWindowUntil(outside.Window(), QPoint(-200, 100), [&] {
        rect = screen->WindowRect(board);
        return rect && rect->x() <= -150;
    })) << "the window manager kept the window on the screen";
    const int offScreen = -rect->x(); // columns left of the screen's edge
    // The middle of the first empty cell of the top row on the screen, clear of the palace.
    int column = 1;
    while (kOrigin.x() + column * kPitch - kPitch / 2 < offScreen || column == 4 || column == 5)
        ++column;
    ASSERT_LE(column, 8);
    const QPoint onScreen(kOrigin.x() + column * kPitch - kPitch / 2, kOrigin.y() + kPitch / 2);
    // The window repaints where it now is in its own time; a loaded machine takes a while.
    std::optional<TLinkPixels> pixels;
    for (int i = 0; i < 100; ++i) {
        pixels = screen->Capture(board, QRect(0, 0, rect->width(), rect->height()));
        if (pixels && pixels->At(onScreen.x(), onScreen.y()) == 0xE8C888u)
            break;
        QTest::qWait(50);
    }
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->At(offScreen - 1, kOrigin.y() + kPitch / 2), 0u);
    EXPECT_EQ(pixels->At(onScreen.x(), onScreen.y()), 0xE8C888u);
}

TEST_F(X11ScreenTest, ButtonsAreFoundByTitleEnabledWhileShownAndPressedByPostedClicks) {
    ASSERT_TRUE(outside.Start(*session, kBoardArgs));
    const TLinkWindow join = screen->FindDescendant(outside.Window(), QStringLiteral("加入"));
    const TLinkWindow start = screen->FindDescendant(outside.Window(), QStringLiteral("开始"));
    ASSERT_NE(join, 0u);
    ASSERT_NE(start, 0u);
    EXPECT_EQ(screen->FindDescendant(outside.Window(), QStringLiteral("加")), 0u);
    EXPECT_TRUE(screen->IsEnabled(join));
    EXPECT_FALSE(screen->IsEnabled(start));

    const std::optional<QRect> rect = screen->WindowRect(join);
    ASSERT_TRUE(rect);
    const QPoint middle(rect->width() / 2, rect->height() / 2);
    ASSERT_TRUE(input->Button(join, middle, true, TClickWay::Posted));
    ASSERT_TRUE(input->Button(join, middle, false, TClickWay::Posted));
    ASSERT_TRUE(TitleSays(QStringLiteral("准备")));
    EXPECT_TRUE(Eventually([&] { return !screen->IsEnabled(join); }));
    EXPECT_TRUE(Eventually([&] { return screen->IsEnabled(start); }));
}

TEST_F(X11ScreenTest, ADialogInFrontIsFoundAndClosed) {
    ASSERT_TRUE(outside.Start(*session, kBoardArgs + QStringList{"--popup"}));
    const auto popupNow = [&] { return screen->ActivePopup(outside.Window()); };
    for (int i = 0; i < 100 && popupNow() == 0; ++i)
        QTest::qWait(50);
    const TLinkWindow popup = popupNow();
    ASSERT_NE(popup, 0u);
    EXPECT_EQ(screen->Title(popup), QStringLiteral("提示信息"));
    screen->ClosePopup(popup);
    EXPECT_FALSE(outside.WaitForLine(QStringLiteral("popup closed")).isEmpty());
    for (int i = 0; i < 100 && popupNow() != 0; ++i)
        QTest::qWait(50);
    EXPECT_EQ(popupNow(), 0u);
}

TEST_F(X11ScreenTest, AClosedWindowAnswersNone) {
    ASSERT_TRUE(outside.Start(*session, kBoardArgs));
    const TLinkWindow top = outside.Window();
    const TLinkWindow board = BoardOf(outside.Window());
    ASSERT_NE(board, 0u);
    ASSERT_TRUE(outside.Close(*session));

    EXPECT_FALSE(screen->WindowRect(top));
    EXPECT_FALSE(screen->WindowRect(board));
    EXPECT_FALSE(screen->Capture(board, QRect(0, 0, 100, 100)));
    EXPECT_TRUE(screen->Title(top).isEmpty());
    EXPECT_EQ(screen->TopLevelOf(board), 0u);
    EXPECT_EQ(screen->FindDescendant(top, QStringLiteral("加入")), 0u);
    EXPECT_FALSE(screen->IsEnabled(board));
    const std::vector<TLinkWindow> windows = screen->TopLevelWindows();
    EXPECT_EQ(std::find(windows.begin(), windows.end(), top), windows.end());
    for (TClickWay way : {TClickWay::Posted, TClickWay::Sent, TClickWay::Cursor})
        EXPECT_FALSE(input->Button(board, QPoint(10, 10), true, way));
}

TEST(X11NoServerTest, EveryQuestionAnswersNone) {
    TX11Display nowhere("unix:/nonexistent-display-99");
    TX11Screen screen(nowhere);
    TX11Input input(nowhere);
    EXPECT_EQ(nowhere.Get(), nullptr);
    EXPECT_TRUE(screen.TopLevelWindows().empty());
    EXPECT_EQ(screen.WindowAt(QPoint(1, 1)), 0u);
    EXPECT_FALSE(screen.WindowRect(1));
    EXPECT_FALSE(screen.Capture(1, QRect(0, 0, 4, 4)));
    EXPECT_FALSE(input.Button(1, QPoint(1, 1), true, TClickWay::Posted));
    input.MoveCursor(QPoint(1, 1));
    EXPECT_EQ(input.CursorPosition(), QPoint());
}

// The X server itself goes away under a linked program: the process lives on, and every
// question answers none, as without a server.
TEST(X11LostServerTest, AServerGoneAnswersNoneAndEndsNothing) {
    auto server = std::make_unique<TX11Session>();
    QString why;
    if (!server->Start(why))
        GTEST_SKIP() << why.toStdString();
    TX11Display display(server->DisplayName().toLatin1());
    TX11Screen screen(display);
    TX11Input input(display);
    ASSERT_NE(display.Get(), nullptr);
    server.reset();

    EXPECT_TRUE(screen.TopLevelWindows().empty());
    EXPECT_EQ(display.Get(), nullptr);
    EXPECT_FALSE(screen.Capture(1, QRect(0, 0, 4, 4)));
    EXPECT_FALSE(input.Button(1, QPoint(1, 1), true, TClickWay::Sent));
}

} // namespace
