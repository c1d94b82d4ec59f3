/*
 * Draws a xiangqi position from TccResource pictures into the off-screen FBuffer and copies it to
 * the widget on each paint. The drawing is done in the coordinates of a source preset chosen by
 * SourceSize, and Scale maps those coordinates onto the widget. Mouse positions take the reverse
 * path: ToSource, then IndexAtPoint, then SquareAt, which reports them as squares through the
 * SelectSquare and UnSelectSquare signals. The owner writes state through setters that request a
 * repaint. A left press on the piece that the owner marked as MoveFrom arms a drag. Moving past
 * the start-drag distance draws that piece under the cursor, and releasing it on another square
 * reports a second SelectSquare.
 */
#include "widgets/ccboard.h"

#include "widgets/ccresource.h"
#include "widgets/screen_buffer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace {

// Piece slots form the half-open range 16..47, and kPieceEnd equals the array size of 48, so loops
// over it stay in bounds.
constexpr int kFirstPiece = 16;
constexpr int kPieceEnd = 48;
const QColor kCheckColour(230, 20, 20);
// How long a refusal cross stays up before its timer clears it.
constexpr int kRefusalMs = 400;

// A preset's widget size is the full width and height of its geometry, the size at which its
// pictures are drawn one to one.
QSize WidgetSize(TBoardSize size) {
    const TBoardGeometry& geometry = BoardGeometry(size);
    return {geometry.width, geometry.height};
}

} // namespace

// Red on ranks 9..12 at the bottom, Black on ranks 3..6 at the top; slots in the order king,
// advisors, bishops, knights, rooks, cannons, pawns.
const TccBoard::TPieceSquares TccBoard::kStartPieceSquares{
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xC7, 0xC6, 0xC8, 0xC5, 0xC9, 0xC4, 0xCA, 0xC3, 0xCB, 0xA4, 0xAA, 0x93, 0x95, 0x97, 0x99, 0x9B,
    0x37, 0x36, 0x38, 0x35, 0x39, 0x34, 0x3A, 0x33, 0x3B, 0x54, 0x5A, 0x63, 0x65, 0x67, 0x69, 0x6B,
};

TccBoard::TccBoard(QWidget* parent) : QWidget(parent) {
    // paintEvent copies the whole buffer over the widget, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(WidgetSize(FBoardSize));
}

QSize TccBoard::sizeHint() const {
    return WidgetSize(FBoardSize);
}

// Choosing a preset also replaces any size set by SetShownSize with the preset's own size.
void TccBoard::SetBoardSize(TBoardSize size) {
    if (size == FBoardSize) {
        return;
    }
    FBoardSize = size;
    setFixedSize(WidgetSize(size));
    update();
}

// A fixed size pins both the minimum and the maximum, so layouts cannot stretch the board;
// SourceSize then picks the pictures that suit the new size.
void TccBoard::SetShownSize(QSize size) {
    if (size != this->size()) {
        setFixedSize(size);
        update();
    }
}

// The width is capped by the area's width and by its height times the largest preset's aspect
// ratio. For a largest preset of 500 x 560 and an area of 800 x 600, the width is min(800,
// 600*500/560 = 535) = 535 and the height is 535*560/500 = 599. Presets are then tried from
// largest to smallest. std::max keeps the width at 1 or more for an empty area.
QSize TccBoard::FitSize(QSize area) {
    const TBoardGeometry& large = kBoardGeometry[kBoardSizeCount - 1];
    const int width = std::max(1, std::min(area.width(), area.height() * large.width / large.height));
    const QSize fit(width, width * large.height / large.width);
    for (int preset = kBoardSizeCount - 1; preset >= 0; --preset) {
        const QSize own = WidgetSize(static_cast<TBoardSize>(preset));
        // A preset wins only when it fits the area and is at most 4 pixels narrower than the
        // scaled fit; if none qualifies, the scaled size is returned.
        if (own.width() <= area.width() && own.height() <= area.height() &&
            own.width() >= fit.width() - 4)
            return own;
    }
    return fit;
}

TBoardSize TccBoard::SourceSize() const {
    for (int preset = 0; preset < kBoardSizeCount; ++preset) {
        // An exact match with a preset's size draws that preset's pictures unscaled.
        if (WidgetSize(static_cast<TBoardSize>(preset)) == size())
            return static_cast<TBoardSize>(preset);
    }
    // The smallest pictures that need no enlarging on this screen, else the largest.
    const qreal needed = size().width() * devicePixelRatioF();
    // For example, a 600-pixel-wide board on a screen scaled by 1.5 needs pictures at least 900
    // source pixels wide.
    for (int preset = 0; preset < kBoardSizeCount; ++preset) {
        if (kBoardGeometry[preset].width >= needed)
            return static_cast<TBoardSize>(preset);
    }
    return static_cast<TBoardSize>(kBoardSizeCount - 1);
}

// The factors are (1, 1) at a preset's own size; otherwise every drawing and hit test is stretched
// by them.
QSizeF TccBoard::Scale() const {
    const TBoardGeometry& source = BoardGeometry(SourceSize());
    return {qreal(width()) / source.width, qreal(height()) / source.height};
}

QPoint TccBoard::ToSource(QPoint widgetPoint) const {
    const QSizeF scale = Scale();
    // The division truncates toward zero, matching the integer coordinates of the source geometry.
    return {int(widgetPoint.x() / scale.width()), int(widgetPoint.y() / scale.height())};
}

QPoint TccBoard::PointOfSquare(int square) const {
    // A square that is not drawn on the board gives a negative index, and the result is then a
    // null QPoint.
    const int index = DrawnIndexOfSquare(square, FReverse);
    if (index < 0)
        return {};
    const TPointI at = BoardGeometry(SourceSize())
                           .Intersection(index % kBoardColumns, index / kBoardColumns);
    const QSizeF scale = Scale();
    return {qRound(at.x * scale.width()), qRound(at.y * scale.height())};
}

void TccBoard::SetChessResource(const TccResource* resource) {
    // Skipping an unchanged resource or orientation avoids a full redraw of the buffer.
    if (resource != FChessResource) {
        FChessResource = resource;
        update();
    }
}

void TccBoard::SetReverse(bool reverse) {
    if (reverse != FReverse) {
        FReverse = reverse;
        update();
    }
}

void TccBoard::SetShowMask(bool show) {
    FShowMask = show;
    update();
}

void TccBoard::SetPieceSquares(const TPieceSquares& squares) {
    FPieceSquare = squares;
    update();
}

void TccBoard::SetMarks(int moveFrom, int moveTo) {
    FMoveFrom = moveFrom;
    FMoveTo = moveTo;
    update();
}

// QList compares element by element, so the same squares in the same order cause no repaint.
void TccBoard::SetHints(const QList<int>& squares) {
    if (squares != FHints) {
        FHints = squares;
        update();
    }
}

// Each call bumps the serial and captures it. For flashes at 0 ms and 300 ms, the first timer
// fires at 400 ms, sees serial 1 against 2 and returns, and the second timer clears the cross at
// 700 ms. The context object keeps the lambda from running after the widget is gone.
void TccBoard::FlashRefusal(int square) {
    FRefusedSquare = square;
    const int serial = ++FRefusalSerial;
    update();
    QTimer::singleShot(kRefusalMs, this, [this, serial] {
        if (serial != FRefusalSerial)
            return;
        FRefusedSquare = 0;
        update();
    });
}

void TccBoard::SetCheckedSquare(int square) {
    if (square != FCheckedSquare) {
        FCheckedSquare = square;
        update();
    }
}

void TccBoard::SetCurrTurn(int side) {
    FCurrTurn = side;
    update();
}

// On a reversed board the index is mirrored as kIntersectionCount - 1 - index, which turns the
// board half a turn.
int TccBoard::SquareAt(QPoint point) const {
    const QPoint at = ToSource(point);
    const int index = IndexAtPoint(BoardGeometry(SourceSize()), at.x(), at.y());
    if (index < 0) {
        return 0;
    }
    return SquareOfIndex(FReverse ? kIntersectionCount - 1 - index : index);
}

// Redrawing first makes the picture match the current state even if no paint event has run since
// the last change.
const QPixmap& TccBoard::Picture() {
    Redraw();
    return FBuffer;
}

void TccBoard::paintEvent(QPaintEvent*) {
    // The whole buffer is rebuilt on every paint, whatever region was exposed.
    Redraw();
    QPainter(this).drawPixmap(0, 0, FBuffer);
}

void TccBoard::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const int square = SquareAt(point);
    // Presses between intersections are ignored for both buttons, so they never arm a drag.
    if (square == 0) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        FDragging = false;
        FPressPoint = point;
        // The selection test comes after the signal. With a direct connection it therefore sees
        // the marks the owner set while handling this press.
        Q_EMIT SelectSquare(point.x(), point.y(), square);
        // Only the piece the owner marked as selected (and nothing else) can be dragged.
        const bool selected = FMoveFrom == square && FMoveTo == 0 && SlotAt(square) != 0;
        FPressSquare = selected ? square : 0;
    } else if (event->button() == Qt::RightButton) {
        // The context menu arrives separately through contextMenuEvent.
        Q_EMIT UnSelectSquare(point.x(), point.y(), square);
    }
}

void TccBoard::mouseMoveEvent(QMouseEvent* event) {
    // Only a press that armed a drag, with the left button still held, moves anything.
    if (FPressSquare == 0 || !event->buttons().testFlag(Qt::LeftButton)) {
        return;
    }
    const QPoint point = event->position().toPoint();
    // Moves shorter than the platform's start-drag distance stay a click, so slight jitter during
    // a press does not lift the piece.
    if (!FDragging && (point - FPressPoint).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    if (!FDragging) {
        setCursor(Qt::ClosedHandCursor);
    }
    FDragging = true;
    // Each move repaints so the dragged piece follows the cursor.
    FDragPoint = point;
    update();
}

void TccBoard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || FPressSquare == 0) {
        return;
    }
    const bool dragged = FDragging;
    const int from = FPressSquare;
    // Drag state is cleared before the signal, so the owner's handler sees a board that is no
    // longer dragging and the repaint puts the piece back on its square.
    FPressSquare = 0;
    FDragging = false;
    unsetCursor();
    update();
    // Letting go of a dragged piece is the second click of a move, judged by the same rules.
    const QPoint point = event->position().toPoint();
    const int square = SquareAt(point);
    // A release off the board, on the starting square or after no drag reports nothing, because
    // the press itself was already reported.
    if (dragged && square != 0 && square != from) {
        Q_EMIT SelectSquare(point.x(), point.y(), square);
    }
}

void TccBoard::contextMenuEvent(QContextMenuEvent* event) {
    // FPopupMenu is a QPointer, so a deleted menu reads as null; the event is then ignored and
    // passed to the parent.
    if (FPopupMenu != nullptr) {
        FPopupMenu->popup(event->globalPos());
        event->accept();
    } else {
        event->ignore();
    }
}

void TccBoard::Redraw() {
    FitBuffer(FBuffer, size(), devicePixelRatioF());
    QPainter painter(&FBuffer);
    // A board between the presets, or a screen scaled by neither 1 nor 2, scales the sharp
    // pictures: smoothly, not by dropping pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (FChessResource == nullptr)
        painter.fillRect(rect(), Qt::black);
    const QSizeF scale = Scale();
    // From here on all drawing uses the source preset's geometry coordinates.
    painter.scale(scale.width(), scale.height());
    if (FChessResource != nullptr)
        DrawPictures(painter);
    if (FShowMask) {
        DrawClickCircles(painter);
    }
}

int TccBoard::SlotAt(int square) const {
    // A linear scan of the 32 slots returns the first match. Callers pass only nonzero squares,
    // since 0 would match an off-board slot.
    for (int piece = kFirstPiece; piece < kPieceEnd; ++piece) {
        if (FPieceSquare[piece] == square) {
            return piece;
        }
    }
    return 0;
}

void TccBoard::DrawHints(QPainter& painter) const {
    const TBoardGeometry& geometry = BoardGeometry(SourceSize());
    // The dot radius is an eighth of the pitch but at least 3 pixels: a pitch of 56 gives 7 and a
    // pitch of 16 gives 3.
    const int radius = std::max(3, geometry.pitch / 8);
    // save and restore keep the antialiasing, pen and brush from reaching later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 1));
    painter.setBrush(QColor(20, 120, 40, 220));
    for (const int square : FHints) {
        const int index = DrawnIndexOfSquare(square, FReverse);
        if (index < 0) {
            continue;
        }
        const TPointI at = geometry.PiecePoint(index);
        // PiecePoint is the top-left of a pitch-sized cell, so adding half a pitch centres the dot
        // on the intersection.
        painter.drawEllipse(QPoint(at.x + geometry.pitch / 2, at.y + geometry.pitch / 2), radius,
                            radius);
    }
    painter.restore();
}

void TccBoard::DrawCheck(QPainter& painter) const {
    const int index = FCheckedSquare == 0 ? -1 : DrawnIndexOfSquare(FCheckedSquare, FReverse);
    if (index < 0)
        return;
    const TBoardGeometry& geometry = BoardGeometry(SourceSize());
    const TPointI at = geometry.PiecePoint(index);
    // The ring's width is pitch/12 but at least 2, for example 5 at a pitch of 60.
    const qreal width = std::max(2, geometry.pitch / 12);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kCheckColour, width));
    painter.setBrush(Qt::NoBrush);
    // Shrinking the rectangle by half the pen width keeps the whole stroke inside the piece's
    // cell; at a width of 5 each side moves in by 2.5.
    painter.drawEllipse(QRectF(at.x, at.y, geometry.pitch, geometry.pitch)
                            .adjusted(width / 2, width / 2, -width / 2, -width / 2));
    painter.restore();
}

void TccBoard::DrawRefusal(QPainter& painter) const {
    const int index = FRefusedSquare == 0 ? -1 : DrawnIndexOfSquare(FRefusedSquare, FReverse);
    if (index < 0)
        return;
    const TBoardGeometry& geometry = BoardGeometry(SourceSize());
    const TPointI at = geometry.PiecePoint(index);
    // For a pitch of 60 the inset is 15, so the cross spans the middle 30 x 30 pixels with a pen
    // width of 6.
    const int inset = geometry.pitch / 4;
    const QRect cross(at.x + inset, at.y + inset, geometry.pitch - 2 * inset,
                      geometry.pitch - 2 * inset);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kCheckColour, std::max(2, geometry.pitch / 10), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    painter.restore();
}

// The drawing order sets what covers what. It runs board, coordinates, pieces, move masks, hints,
// check ring, refusal cross, lamps, and the dragged piece last so it floats above everything.
void TccBoard::DrawPictures(QPainter& painter) const {
    const int size = static_cast<int>(SourceSize());
    const auto draw = [&](int slot, TPointI at) {
        if (const QPixmap* picture = FChessResource->GetImages(size, slot)) {
            painter.drawPixmap(at.x, at.y, *picture);
        }
    };
    draw(TccResource::kBoardSlot, {});
    draw(FReverse ? TccResource::kTurnedCoordinatesSlot : TccResource::kCoordinatesSlot, {});
    // The dragged piece is left off its square and drawn at the cursor instead.
    const int dragged = FDragging ? SlotAt(FPressSquare) : 0;
    for (int piece = kFirstPiece; piece < kPieceEnd; ++piece) {
        if (piece != dragged) {
            DrawAtSquare(painter, piece, FPieceSquare[piece]);
        }
    }
    DrawAtSquare(painter, TccResource::kMaskSlot, FMoveFrom);
    DrawAtSquare(painter, TccResource::kMaskSlot, FMoveTo);
    DrawHints(painter);
    DrawCheck(painter);
    DrawRefusal(painter);
    // Each side's lamps sit at the corners of its own edge: Black on top unless turned.
    const bool blackOnTop = !FReverse;
    // For example, with Black to move on an unturned board both flags are true and the top lamps
    // light. On a turned board with Red to move both comparisons are false, so the top lamps,
    // Red's edge, light again.
    const bool topLit = (FCurrTurn == 1) == blackOnTop;
    const TBoardGeometry& geometry = kBoardGeometry[size];
    for (int corner = 0; corner < 4; ++corner) {
        // Corners 0 and 1 are taken as the top pair.
        const bool lit = (corner < 2) == topLit;
        draw(lit ? TccResource::kLampOnSlot : TccResource::kLampOffSlot, geometry.Lamp(corner));
    }
    if (dragged != 0) {
        const int half = geometry.pitch / 2;
        const QPoint at = ToSource(FDragPoint);
        // Offsetting by half a pitch centres the piece picture on the cursor, once the cursor is
        // converted to source coordinates.
        draw(dragged, {at.x() - half, at.y() - half});
    }
}

void TccBoard::DrawAtSquare(QPainter& painter, int slot, int square) const {
    // Square 0, and any square not drawn on the board, draws nothing.
    const int index = square == 0 ? -1 : DrawnIndexOfSquare(square, FReverse);
    if (index < 0) {
        return;
    }
    const TBoardSize source = SourceSize();
    if (const QPixmap* picture = FChessResource->GetImages(source, slot)) {
        const TPointI at = BoardGeometry(source).PiecePoint(index);
        painter.drawPixmap(at.x, at.y, *picture);
    }
}

void TccBoard::DrawClickCircles(QPainter& painter) const {
    const TBoardGeometry& geometry = BoardGeometry(SourceSize());
    painter.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    const int diameter = geometry.ClickDiameter();
    // A dashed circle of ClickDiameter is drawn in the cell of every intersection, inset by one
    // pixel.
    for (int index = 0; index < kIntersectionCount; ++index) {
        const TPointI at = geometry.PiecePoint(index);
        painter.drawEllipse(QRect(at.x + 1, at.y + 1, diameter - 1, diameter - 1));
    }
}
