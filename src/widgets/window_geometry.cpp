#include "widgets/window_geometry.h"

#include "widgets/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

QList<QRect> UsableScreenAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

} // namespace

QRect PlacementOf(const QWidget& window) {
    return window.isMaximized() || window.isFullScreen() ? window.normalGeometry()
                                                         : window.geometry();
}

void Place(QWidget& window, const QRect& clientRect) {
    window.setGeometry(QRect(KeepOnScreen(clientRect, UsableScreenAreas()), clientRect.size()));
}
