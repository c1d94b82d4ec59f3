#include "widgets/ccbackground.h"

#include "widgets/ccresource.h"
#include "widgets/screen_buffer.h"

#include <QPainter>

TccBackGround::TccBackGround(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(105, 105);
}

void TccBackGround::SetChessResource(const TccResource* resource) {
    if (resource != FChessResource) {
        FChessResource = resource;
        update();
    }
}

void TccBackGround::SetImageIndex(int index) {
    FImageIndex = index;
    update();
}

void TccBackGround::paintEvent(QPaintEvent*) {
    FitBuffer(FBuffer, size(), devicePixelRatioF());
    QPainter painter(&FBuffer);
    const QPixmap* picture =
        FChessResource != nullptr ? FChessResource->GetBgImage(FImageIndex) : nullptr;
    if (picture != nullptr && !picture->isNull()) {
        painter.drawTiledPixmap(rect(), *picture);
    } else {
        painter.fillRect(rect(), palette().button());
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    painter.end();
    QPainter(this).drawPixmap(0, 0, FBuffer);
}
