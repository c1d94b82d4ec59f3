#include "widgets/ccresource.h"
#include "widgets/mini_board.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Colours are compared loosely: the painter may blend edges differently from one Qt to another.
bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}

bool Blue(const QColor& c) {
    return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

// The top middle of the piece disc at an intersection.
QPoint DiscEdge(int index) {
    return TMiniBoard::PicturePoint(index) + QPoint(9, 1);
}

class TMiniBoardTest : public ::testing::Test {
protected:
    void SetUp() override { board.LoadImages(); }

    QImage Paint() { return board.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TMiniBoard board;
    const QImage boardPicture = TccResource::LoadBuiltinImage(15).toImage();
};

TEST_F(TMiniBoardTest, PicturePointsFollowTheGrid) {
    EXPECT_EQ(board.size(), QSize(180, 198));
    EXPECT_EQ(TMiniBoard::PicturePoint(0), QPoint(9, 9));
    EXPECT_EQ(TMiniBoard::PicturePoint(8), QPoint(153, 9));
    EXPECT_EQ(TMiniBoard::PicturePoint(89), QPoint(153, 171));
    EXPECT_EQ(TMiniBoard::PicturePoint(40), QPoint(81, 81));
}

TEST_F(TMiniBoardTest, EmptyBoardShowsThePictureInABlueFrame) {
    const QImage image = Paint();
    for (const QPoint corner : {QPoint(0, 0), QPoint(179, 0), QPoint(0, 197), QPoint(179, 197),
                                QPoint(90, 0), QPoint(0, 99)})
        EXPECT_TRUE(Blue(image.pixelColor(corner))) << corner.x() << "," << corner.y();
    for (const int index : {0, 40, 89})
        EXPECT_TRUE(
            Near(image.pixelColor(DiscEdge(index)), boardPicture.pixelColor(DiscEdge(index))))
            << index;
}

TEST_F(TMiniBoardTest, DrawsCodesOneToFourteenOnly) {
    TMiniBoard::TCodes codes{};
    codes[0] = 5;   // red rook
    codes[89] = 12; // black rook
    codes[40] = 15;
    codes[41] = -1;
    board.SetCodes(codes);
    QImage image = Paint();
    const QColor red = image.pixelColor(DiscEdge(0));
    const QColor black = image.pixelColor(DiscEdge(89));
    EXPECT_GT(red.red(), 150);
    EXPECT_LT(red.green(), 80);
    EXPECT_LT(black.red(), 100);
    EXPECT_FALSE(Near(red, boardPicture.pixelColor(DiscEdge(0))));
    for (const int index : {40, 41})
        EXPECT_TRUE(
            Near(image.pixelColor(DiscEdge(index)), boardPicture.pixelColor(DiscEdge(index))))
            << index;

    board.ClearCodes();
    image = Paint();
    EXPECT_TRUE(Near(image.pixelColor(DiscEdge(0)), boardPicture.pixelColor(DiscEdge(0))));
    EXPECT_EQ(board.Codes(), TMiniBoard::TCodes{});
}

} // namespace
