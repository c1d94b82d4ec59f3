/*
 * Paints the area behind the board and holds the board. paintEvent tiles the resource's background
 * picture for the current index into a buffer and copies the buffer onto the widget. Without a
 * picture, it fills with the palette's button colour inside a dashed frame. Each resize re-runs
 * FitBoard, which sizes the board through TccBoard::FitSize for the area inside a margin and then
 * centres it. The size hints are the board's own hints plus the margins.
 */
#include "widgets/ccbackground.h"

#include "widgets/ccboard.h"
#include "widgets/ccresource.h"
#include "widgets/screen_buffer.h"

#include <QPainter>

namespace {

// Room kept around the board.
constexpr int kMargin = 6;

} // namespace

TccBackGround::TccBackGround(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted each time, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(105, 105);
}

void TccBackGround::SetChessResource(const TccResource* resource) {
    // Repaints only when the resource actually changes.
    if (resource != FChessResource) {
        FChessResource = resource;
        update();
    }
}

void TccBackGround::SetImageIndex(int index) {
    FImageIndex = index;
    update();
}

void TccBackGround::SetBoard(TccBoard* board) {
    FBoard = board;
    // Parents the board here and tells the layout that the size hint has changed, before the first
    // fit.
    board->setParent(this);
    updateGeometry();
    FitBoard();
}

void TccBackGround::FitBoard() {
    if (FBoard == nullptr)
        return;
    // For example, a 300 x 330 widget leaves a 288 x 318 area for the board.
    const QRect area = rect().marginsRemoved({kMargin, kMargin, kMargin, kMargin});
    FBoard->SetShownSize(TccBoard::FitSize(area.size()));
    QRect placed(QPoint(), FBoard->size());
    placed.moveCenter(area.center());
    FBoard->move(placed.topLeft());
}

QSize TccBackGround::sizeHint() const {
    if (FBoard == nullptr)
        return QWidget::sizeHint();
    return FBoard->sizeHint() + QSize(2 * kMargin, 2 * kMargin);
}

QSize TccBackGround::minimumSizeHint() const {
    if (FBoard == nullptr)
        return QWidget::minimumSizeHint();
    // Two thirds of the smallest preset: the pieces stay readable and every panel gets room.
    const TBoardGeometry& small = kBoardGeometry[0];
    // The small board, 292 x 318, times 2 / 3 rounds to 195 x 212. With the margins this gives 207
    // x 224.
    return QSize(small.width, small.height) * 2 / 3 + QSize(2 * kMargin, 2 * kMargin);
}

void TccBackGround::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitBoard();
}

void TccBackGround::paintEvent(QPaintEvent*) {
    FitBuffer(FBuffer, size(), devicePixelRatioF());
    QPainter painter(&FBuffer);
    const QPixmap* picture =
        FChessResource != nullptr ? FChessResource->GetBgImage(FImageIndex) : nullptr;
    if (picture != nullptr && !picture->isNull()) {
        // The tiles start at the widget's top-left corner.
        painter.drawTiledPixmap(rect(), *picture);
    } else {
        painter.fillRect(rect(), palette().button());
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // The painter on the buffer is ended before the buffer is drawn onto the widget.
    painter.end();
    QPainter(this).drawPixmap(0, 0, FBuffer);
}
