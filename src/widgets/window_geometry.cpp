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

void MoveOnScreen(QWidget& window, const QPoint& frameTopLeft) {
    // Before the window manager framed it, the frame is taken as the client area alone.
    const QSize frame = window.size() + window.frameGeometry().size() - window.geometry().size();
    window.move(KeepOnScreen(QRect(frameTopLeft, frame), UsableScreenAreas()));
}
