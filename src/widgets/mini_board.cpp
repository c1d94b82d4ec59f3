/*
 * Draws the built-in board picture through an off-screen buffer, then the piece picture for each
 * of the 90 codes on an 18-pixel grid, then a one-pixel blue frame.
 */
#include "widgets/mini_board.h"

#include "widgets/ccresource.h"
#include "widgets/screen_buffer.h"

#include <QPainter>

TMiniBoard::TMiniBoard(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kWidth, kHeight);
}

void TMiniBoard::LoadImages() {
    for (int slot = 1; slot <= kBoardSlot; ++slot)
        FPictures[slot] = TccResource::LoadBuiltinImage(slot);
    update();
}

void TMiniBoard::SetCodes(const TCodes& codes) {
    FCodes = codes;
    update();
}

void TMiniBoard::ClearCodes() {
    FCodes.fill(0);
    update();
}

QPoint TMiniBoard::PicturePoint(int index) {
    // There are nine columns per row: index 10 gives (27, 27) and index 89 gives (153, 171).
    return {9 + 18 * (index % 9), 9 + 18 * (index / 9)};
}

void TMiniBoard::paintEvent(QPaintEvent*) {
    FitBuffer(FBuffer, size(), devicePixelRatioF());
    FBuffer.fill(palette().window().color());
    QPainter painter(&FBuffer);
    // Without the board picture, as before LoadImages, only the background fill and the frame are
    // drawn.
    if (!FPictures[kBoardSlot].isNull()) {
        painter.drawPixmap(0, 0, FPictures[kBoardSlot]);
        for (int index = 0; index < int(FCodes.size()); ++index) {
            const int code = FCodes[size_t(index)];
            if (code >= 1 && code <= 14 && !FPictures[size_t(code)].isNull())
                painter.drawPixmap(PicturePoint(index), FPictures[size_t(code)]);
        }
    }
    painter.setPen(QPen(Qt::blue, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.end();
    QPainter(this).drawPixmap(0, 0, FBuffer);
}
