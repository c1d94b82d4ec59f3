#include "link/x_pixels.h"

#include <gtest/gtest.h>

// Qt's coordinates against X pixels on scaled screens: the spy's point and the highlight's
// frame land where the user sees them, on the first screen and on one to its right.
TEST(XPixels, ScaledScreensKeepTheirCornerAndScaleTheRest) {
    const struct {
        TScreenScale scale;
        QPointF logical;
        QPoint x;
    } cases[] = {
        {{QPoint(0, 0), 1}, QPointF(150, 75), QPoint(150, 75)},
        {{QPoint(0, 0), 2}, QPointF(150, 75), QPoint(300, 150)},
        {{QPoint(0, 0), 2}, QPointF(150.5, 75.25), QPoint(301, 151)},
        {{QPoint(1920, 0), 2}, QPointF(2000, 10), QPoint(2080, 20)},
        {{QPoint(0, 0), 1.5}, QPointF(101, 33), QPoint(152, 50)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToXPixels(c.logical, c.scale), c.x) << c.scale.Ratio << " " << c.x.x();
        // A whole-pixel rectangle goes there and comes back unchanged.
        const QRect logical(c.logical.toPoint(), QSize(40, 30));
        const QRect x = ToXPixels(logical, c.scale);
        EXPECT_EQ(x.width(), qRound(40 * c.scale.Ratio)) << c.scale.Ratio;
        EXPECT_EQ(FromXPixels(x, c.scale), logical) << c.scale.Ratio;
    }
}
