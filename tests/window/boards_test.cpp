#include "analysis/pvpreview_dock.h"
#include "records/frmeditposition.h"
#include "widgets/ccboard.h"
#include "widgets/ccbox.h"
#include "widgets/ccresource.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

const QString kPictures = QStringLiteral(TESSALY_PROGRAM_DIR "/png");

int Distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// Share of the image's pixels that are far from colour.
double ShareUnlike(const QImage& image, QRgb colour) {
    qsizetype unlike = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            unlike += Distance(image.pixel(x, y), colour) > 60 ? 1 : 0;
    return double(unlike) / double(image.width() * image.height());
}

// The board widget shows the board picture of its own size: the top edge's middle, where no
// piece or lamp is, has the picture's colour, and most of it is not black.
void ExpectBoardPicture(TccBoard& board, const TccResource& resource) {
    const QImage shot = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPixmap* picture = resource.GetImages(board.BoardSize(), TccResource::kBoardSlot);
    ASSERT_NE(picture, nullptr);
    const QImage expected = picture->toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint edge(expected.width() / 2, 4);
    EXPECT_LT(Distance(shot.pixel(edge), expected.pixel(edge)), 40);
    EXPECT_GT(ShareUnlike(shot, qRgb(0, 0, 0)), 0.9);
}

// Whatever size the main board was saved at (so only its pictures were loaded at start-up),
// the position editor and the line preview draw their boards and pieces.
class BoardsAtEverySize : public ::testing::TestWithParam<TBoardSize> {};

TEST_P(BoardsAtEverySize, EditorBoardAndPieceBoxShowPictures) {
    TccResource resource;
    resource.LoadImages(kPictures, GetParam(), 0);
    TfrmEditPosition editor("4k4/9/9/9/9/9/9/9/9/4K4 w", resource);
    editor.show();
    auto* board = editor.findChild<TccBoard*>(QStringLiteral("ccBoard"));
    auto* box = editor.findChild<TccBox*>(QStringLiteral("ccBox"));
    ASSERT_NE(board, nullptr);
    ASSERT_NE(box, nullptr);
    ExpectBoardPicture(*board, resource);
    // Thirty pieces wait in the box: much of it is drawn over the plain background.
    const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(ShareUnlike(shot, box->palette().button().color().rgb()), 0.2);
}

TEST_P(BoardsAtEverySize, LinePreviewBoardShowsPictures) {
    TccResource resource;
    resource.LoadImages(kPictures, GetParam(), 0);
    TPvPreviewDock preview(resource, nullptr);
    preview.show();
    auto* board = preview.findChild<TccBoard*>(QStringLiteral("ccPvBoard"));
    ASSERT_NE(board, nullptr);
    ExpectBoardPicture(*board, resource);
}

INSTANTIATE_TEST_SUITE_P(MainBoardSize, BoardsAtEverySize,
                         ::testing::Values(TBoardSize::bsSmall, TBoardSize::bsMedium,
                                           TBoardSize::bsLarge));

} // namespace
