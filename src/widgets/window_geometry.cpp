#include "widgets/window_geometry.h"

#include "widgets/window_placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

QList<QRect> UsableScreenAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

// The window manager's frame around a window; before it is framed, room for a usual one, so
// that a window brought onto a screen shows its title bar.
QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry(), client = window.geometry();
    if (frame != client)
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    return {8, 32, 8, 8};
}

} // namespace

QRect PlacementOf(const QWidget& window) {
    return window.isMaximized() || window.isFullScreen() ? window.normalGeometry()
                                                         : window.geometry();
}

void Place(QWidget& window, const QRect& clientRect) {
    const QList<QRect> screens = UsableScreenAreas();
    // A window that was on a screen goes back exactly where it was.
    const bool onScreen = std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        return screen.contains(clientRect);
    });
    if (onScreen || screens.isEmpty()) {
        window.setGeometry(clientRect);
        return;
    }
    const QMargins margins = FrameMargins(window);
    const QPoint frameTopLeft = KeepOnScreen(clientRect.marginsAdded(margins), screens);
    window.setGeometry(
        QRect(frameTopLeft + QPoint(margins.left(), margins.top()), clientRect.size()));
}
