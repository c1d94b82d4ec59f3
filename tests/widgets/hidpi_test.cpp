// The board on a screen scaled by 2: its own program, as the scale is fixed when the application
// object is made.

#include "widgets/boardsize.h"
#include "widgets/ccboard.h"
#include "widgets/ccresource.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ScaledScreen : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_SCALE_FACTOR", "2");
        application = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { application.reset(); }

private:
    int argc = 1;
    char name[16] = "hidpi_tests";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ScaledScreen);

constexpr TBoardSize kSizes[] = {TBoardSize::bsSmall, TBoardSize::bsMedium, TBoardSize::bsLarge};

TEST(ScaledScreen, PicturesAreTheSharpOnesAtTheirUsualSize) {
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    TccResource resource;
    resource.LoadImages(QStringLiteral(TESSALY_PROGRAM_DIR "/png"));
    for (const TBoardSize size : kSizes) {
        const TBoardGeometry& g = BoardGeometry(size);
        for (const int slot : {TccResource::kBoardSlot, TccResource::kCoordinatesSlot,
                               TccResource::kMaskSlot, 16, 47}) {
            const QPixmap* picture = resource.GetImages(size, slot);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->devicePixelRatio(), 2.0) << int(size) << " slot " << slot;
            const QSize expected =
                slot == TccResource::kBoardSlot || slot == TccResource::kCoordinatesSlot
                    ? QSize(g.width, g.height)
                    : QSize(g.pitch, g.pitch);
            EXPECT_EQ(picture->deviceIndependentSize().toSize(), expected)
                << int(size) << " slot " << slot;
            EXPECT_EQ(picture->size(), expected * 2);
        }
    }
}

TEST(ScaledScreen, BoardKeepsItsGeometryAndClicks) {
    TccResource resource;
    resource.LoadImages(QStringLiteral(TESSALY_PROGRAM_DIR "/png"));
    TccBoard board;
    board.SetChessResource(&resource);
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    QSignalSpy select(&board, &TccBoard::SelectSquare);
    for (const TBoardSize size : kSizes) {
        SCOPED_TRACE(int(size));
        board.SetBoardSize(size);
        const TBoardGeometry& g = BoardGeometry(size);
        EXPECT_EQ(board.size(), QSize(g.width, g.height));
        const QPixmap& picture = board.Picture();
        EXPECT_EQ(picture.devicePixelRatio(), 2.0);
        EXPECT_EQ(picture.size(), QSize(g.width, g.height) * 2);
        // Every intersection answers with its square, in device-independent pixels.
        select.clear();
        for (int index = 0; index < kIntersectionCount; ++index) {
            const TPointI at = g.Intersection(index % 9, index / 9);
            QTest::mousePress(&board, Qt::LeftButton, {}, QPoint(at.x, at.y));
            QTest::mouseRelease(&board, Qt::LeftButton, {}, QPoint(at.x, at.y));
            ASSERT_EQ(select.count(), index + 1);
            EXPECT_EQ(select.last()[2].toInt(), SquareOfIndex(index)) << index;
        }
        // Between intersections nothing is raised.
        const TPointI first = g.Intersection(0, 0);
        QTest::mousePress(&board, Qt::LeftButton, {},
                          QPoint(first.x + g.pitch / 2, first.y + g.pitch / 2));
        EXPECT_EQ(select.count(), kIntersectionCount);
    }
}

} // namespace
