#include "fake_link.h"
#include "link/calibration.h"
#include "link/window_finder.h"

#include <gtest/gtest.h>

namespace {

const QString kStart =
    QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR");

} // namespace

TEST(WindowFinder, FirstLargeEnoughWindowWithAKeywordInItsTitle) {
    const struct {
        const char* keywords;
        const char* mainTitle;
        int squareWidth;
        TLinkWindow found;
    } cases[] = {
        // The other window also holds "对局室" but is too small for the board.
        {"无此窗口;对局室", "象棋游戏 对局室", 47, TFakeDesktop::kMain},
        {"象棋游戏", "象棋游戏 对局室", 47, TFakeDesktop::kMain},
        {"象棋游戏", "象棋游戏 对局室", 90, 0}, // too small for that grid
        {"无此窗口", "象棋游戏 对局室", 47, 0},
        {"Chess", "chess room", 47, 0}, // case counts
        {";;", "象棋游戏", 47, 0},
        {"对局室", "", 47, 0},
    };
    for (const auto& c : cases) {
        TFakeDesktop desk;
        desk.MainTitle = QString::fromUtf8(c.mainTitle);
        TConnConfig config;
        config.title = QString::fromUtf8(c.keywords);
        config.square_width = c.squareWidth;
        EXPECT_EQ(FindLinkWindow(desk, config), c.found) << c.keywords << " / " << c.mainTitle;
    }
}

// Red at the bottom or at the top: the pieces' colours tell which, and the signatures are the
// same either way.
TEST(Calibration, MeasuresThePitchAndTakesTheSignaturesFromTheStartPosition) {
    for (bool redAtTop : {false, true})
        for (int pitch : {40, 48, 57}) {
            TFakeDesktop desk;
            desk.Pitch = pitch;
            desk.Show(kStart, redAtTop);
            TConnConfig config;
            config.proj_name = QStringLiteral("旧名");
            config.mask_radius = 12;
            QString why = QStringLiteral("stale");
            ASSERT_TRUE(Calibrate(desk, TFakeDesktop::kBoard, desk.Origin, config, &why))
                << pitch << " " << redAtTop;
            EXPECT_TRUE(why.isEmpty());
            const TConnConfig expected = desk.Scheme();
            EXPECT_EQ(config.square_width, pitch - 1);
            EXPECT_EQ(config.x, desk.Origin.x());
            EXPECT_EQ(config.y, desk.Origin.y());
            // The point in the top-level window's coordinates.
            EXPECT_EQ(config.formx, desk.BoardOffset.x() + desk.Origin.x());
            EXPECT_EQ(config.formy, desk.BoardOffset.y() + desk.Origin.y());
            EXPECT_EQ(config.signatures, expected.signatures) << pitch << " " << redAtTop;
            EXPECT_EQ(config.mask_radius, 12);
            EXPECT_EQ(config.proj_name, QStringLiteral("旧名"));
            // The mini board then shows the start position as drawn.
            EXPECT_EQ(ReadCodes(desk, TFakeDesktop::kBoard, config), desk.Drawn);
        }
}

// Both corner rooks in the same ink: which side is red cannot be told, and nothing is stored.
TEST(Calibration, RefusesABoardWhoseSidesItCannotTellApart) {
    TFakeDesktop desk;
    desk.Show(kStart);
    desk.Drawn[81] = desk.Drawn[0]; // black's rook at the bottom-left too
    TConnConfig config;
    config.mask_radius = 12;
    const TConnConfig before = config;
    QString why;
    EXPECT_FALSE(Calibrate(desk, TFakeDesktop::kBoard, desk.Origin, config, &why));
    EXPECT_EQ(config, before);
    EXPECT_TRUE(why.contains(QStringLiteral("红方"))) << why.toStdString();
}

TEST(Calibration, ChangesNothingNearTheEdgeOrWithoutARepeat) {
    TFakeDesktop desk;
    desk.Show(kStart);
    const int width = desk.BoardSize.width(), height = desk.BoardSize.height();
    TConnConfig empty;
    empty.mask_radius = 12;
    const struct {
        QPoint point;
        bool secondRookGone; // the reference sample then repeats nowhere
    } cases[] = {
        {QPoint(width - 127, 30), false},
        {QPoint(40, height - 127), false},
        {desk.Origin, true},
    };
    for (const auto& c : cases) {
        TFakeDesktop shown = desk;
        if (c.secondRookGone)
            shown.Drawn[8] = 0;
        TConnConfig config = empty;
        config.square_width = 5;
        const TConnConfig before = config;
        EXPECT_FALSE(Calibrate(shown, TFakeDesktop::kBoard, c.point, config));
        EXPECT_EQ(config, before);
    }
    // A rook where the king stands: its repeat, found half-way, gives half the pitch, and the
    // grid read back at that pitch is no start position.
    TFakeDesktop halfway = desk;
    halfway.Drawn[4] = halfway.Drawn[0];
    TConnConfig config = empty;
    EXPECT_FALSE(Calibrate(halfway, TFakeDesktop::kBoard, desk.Origin, config));
    EXPECT_EQ(config, empty);
    // The window gone: nothing either.
    desk.MainThere = false;
    config = TConnConfig{};
    EXPECT_FALSE(Calibrate(desk, TFakeDesktop::kBoard, desk.Origin, config));
    EXPECT_EQ(config, TConnConfig{});
}
