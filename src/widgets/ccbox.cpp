/*
 * Draws every piece whose square is 0 into fixed tray slots, four per row in piece-number order,
 * from the resource's pictures into FBuffer. Hit tests use circles laid over the same slot
 * rectangles that SlotPoint gives. The tray is always drawn at its preset's own size, and Pitch
 * sets the slot spacing. Setters store the editor's state and repaint; presses report piece
 * numbers instead of squares.
 */
#include "widgets/ccbox.h"

#include "widgets/ccresource.h"
#include "widgets/screen_buffer.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kFirstPiece = 16;
constexpr int kPieceEnd = 48;
constexpr int kColumns = 4;
const QColor kFrame(100, 149, 237);

QSize BoxSize(TBoardSize size) {
    const TBoardGeometry& geometry = BoardGeometry(size);
    return {geometry.boxWidth, geometry.boxHeight};
}

} // namespace

TccBox::TccBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(BoxSize(FBoardSize));
}

QSize TccBox::sizeHint() const {
    return BoxSize(FBoardSize);
}

// The slot spacing is the board's pitch, so tray pieces match the size of the board's pieces.
int TccBox::Pitch() const {
    return BoardGeometry(FBoardSize).pitch;
}

void TccBox::SetBoardSize(TBoardSize size) {
    if (size == FBoardSize)
        return;
    FBoardSize = size;
    setFixedSize(BoxSize(size));
    update();
}

void TccBox::SetChessResource(const TccResource* resource) {
    if (resource != FChessResource) {
        FChessResource = resource;
        update();
    }
}

void TccBox::SetShowMask(bool show) {
    FShowMask = show;
    update();
}

void TccBox::SetPieceSquares(const TPieceSquares& squares) {
    FPieceSquare = squares;
    update();
}

void TccBox::SetSelectChessId(int piece) {
    FSelectChessId = piece;
    update();
}

QPoint TccBox::SlotPoint(int piece) const {
    // For example, piece 21 is slot 5, in column 1 and row 1, at (1 + pitch, 1 + pitch); the 1
    // keeps slots inside the frame.
    const int slot = piece - kFirstPiece;
    return {1 + Pitch() * (slot % kColumns), 1 + Pitch() * (slot / kColumns)};
}

int TccBox::PieceAt(QPoint point) const {
    const int diameter = Pitch() - 2;
    for (int piece = kFirstPiece; piece < kPieceEnd; ++piece) {
        const QPoint corner = SlotPoint(piece) + QPoint(1, 1);
        // Twice the offsets from the circle's centre keep the test in integers.
        const int dx = 2 * (point.x() - corner.x()) - diameter + 1;
        const int dy = 2 * (point.y() - corner.y()) - diameter + 1;
        if (dx * dx + dy * dy <= diameter * diameter)
            return piece;
    }
    return 0;
}

const QPixmap& TccBox::Picture() {
    Redraw();
    return FBuffer;
}

void TccBox::paintEvent(QPaintEvent*) {
    Redraw();
    QPainter(this).drawPixmap(0, 0, FBuffer);
}

void TccBox::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const int piece = PieceAt(point);
    // Presses outside every slot circle are ignored, even over empty tray slots.
    if (piece == 0)
        return;
    if (event->button() == Qt::LeftButton)
        Q_EMIT SelectSquare(point.x(), point.y(), piece);
    else if (event->button() == Qt::RightButton)
        Q_EMIT UnSelectSquare(point.x(), point.y(), piece);
}

void TccBox::Redraw() {
    const QSize size = BoxSize(FBoardSize);
    FitBuffer(FBuffer, size, devicePixelRatioF());
    QPainter painter(&FBuffer);
    // A screen scaled by neither 1 nor 2 shrinks the sharp pictures: smoothly, not by dropping
    // pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area(QPoint(), size);
    // The fill and the frame cover the whole buffer even when no resource is set; the frame is
    // pulled in one pixel so its right and bottom edges show.
    painter.fillRect(area, palette().button());
    painter.setPen(kFrame);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    const int sizeIndex = static_cast<int>(FBoardSize);
    const auto draw = [&](int slot, int piece) {
        if (const QPixmap* picture = FChessResource->GetImages(sizeIndex, slot))
            painter.drawPixmap(SlotPoint(piece), *picture);
    };
    if (FChessResource != nullptr) {
        for (int piece = kFirstPiece; piece < kPieceEnd; ++piece)
            if (FPieceSquare[piece] == 0)
                draw(piece, piece);
        // The range check makes 0, or any other value outside the piece numbers, draw no mark.
        if (FSelectChessId >= kFirstPiece && FSelectChessId < kPieceEnd)
            draw(TccResource::kMaskSlot, FSelectChessId);
    }
    if (FShowMask) {
        painter.setPen(QPen(Qt::blue, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // These circles have the same size and position as the ones PieceAt tests.
        const int diameter = Pitch() - 2;
        for (int piece = kFirstPiece; piece < kPieceEnd; ++piece)
            painter.drawEllipse(
                QRect(SlotPoint(piece) + QPoint(1, 1), QSize(diameter - 1, diameter - 1)));
    }
}
