#pragma once

#include <QRect>

class QWidget;

// A top-level window's placement as the location rows keep it: the rectangle of its client
// area, without the window manager's frame. geometry() reads it and setGeometry() places it the
// same way before and after the window is shown, whereas move() places the client area before
// and the frame after; mixing the two moved the window by its title bar at each start.

// The normal placement of a window, also while it is maximised.
QRect PlacementOf(const QWidget& window);
// Places a window: exactly when its client area lies on a screen, else brought onto the screen
// that shows most of it, frame included.
void Place(QWidget& window, const QRect& clientRect);
