/*
 * Checks how TccBackGround paints by grabbing the widget as an image. With a TccResource loaded
 * from the pictures that fake_assets::Write puts in a temporary folder, background picture 3 is
 * tiled from the top-left corner. With no resource, the widget keeps a 105 x 105 size and shows a
 * black corner over the palette's button colour.
 */
#include "fake_assets.h"
#include "widgets/ccbackground.h"
#include "widgets/ccresource.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(TccBackGroundTest, TilesThePictureFromTheTopLeftCorner) {
    QTemporaryDir dir;
    fake_assets::Write(dir.path());
    TccResource resource;
    resource.LoadImages(dir.filePath("png"));
    TccBackGround background;
    background.resize(30, 12);
    background.SetChessResource(&resource);
    background.SetImageIndex(3);
    const QImage image = background.grab().toImage();
    // The tile is 7 x 5 with a red top-left pixel: red repeats at every multiple of the tile.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 30; ++x) {
            // A pixel is a tile corner only when both coordinates are multiples of the tile size.
            // For example, (14, 10) must be red, while (15, 10) and (14, 11) must show
            // kBackground.
            const bool tileCorner = x % 7 == 0 && y % 5 == 0;
            ASSERT_EQ(image.pixelColor(x, y),
                      tileCorner ? QColor(Qt::red) : fake_assets::kBackground)
                << x << "," << y;
        }
    }
}

TEST(TccBackGroundTest, WithoutPicturesItShowsADashedOutline) {
    TccBackGround background;
    EXPECT_EQ(background.size(), QSize(105, 105));
    const QImage image = background.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(50, 50), background.palette().button().color());
}

} // namespace
