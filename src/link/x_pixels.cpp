#include "link/x_pixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

int Scaled(qreal value, int origin, qreal ratio) {
    return origin + int(std::lround((value - origin) * ratio));
}

TScreenScale ScaleOf(const QScreen* screen) {
    if (screen == nullptr)
        return {};
    return {screen->geometry().topLeft(), screen->devicePixelRatio()};
}

} // namespace

QPoint ToXPixels(QPointF logical, const TScreenScale& scale) {
    return {Scaled(logical.x(), scale.Origin.x(), scale.Ratio),
            Scaled(logical.y(), scale.Origin.y(), scale.Ratio)};
}

QRect ToXPixels(const QRect& logical, const TScreenScale& scale) {
    return {
        ToXPixels(QPointF(logical.topLeft()), scale),
        ToXPixels(QPointF(logical.topLeft() + QPoint(logical.width(), logical.height())), scale) -
            QPoint(1, 1)};
}

QRect FromXPixels(const QRect& x, const TScreenScale& scale) {
    const TScreenScale back{scale.Origin, scale.Ratio > 0 ? 1 / scale.Ratio : 1};
    return ToXPixels(x, back);
}

TScreenScale ScreenScaleAt(QPointF logical) {
    const QScreen* screen = QGuiApplication::screenAt(logical.toPoint());
    return ScaleOf(screen != nullptr ? screen : QGuiApplication::primaryScreen());
}

TScreenScale ScreenScaleAtX(QPoint x) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        const TScreenScale scale = ScaleOf(screen);
        if (ToXPixels(screen->geometry(), scale).contains(x))
            return scale;
    }
    return ScaleOf(QGuiApplication::primaryScreen());
}
