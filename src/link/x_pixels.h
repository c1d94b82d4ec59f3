#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>

// Qt places windows in device-independent pixels, X pixels divided by the screen's scale
// (QT_SCALE_FACTOR, or the screen's own with Qt's scaling on); the X server and the link count
// X pixels. Each screen keeps its top-left corner in both.
struct TScreenScale {
    QPoint Origin; // the screen's top-left corner
    qreal Ratio = 1;
};

QPoint ToXPixels(QPointF logical, const TScreenScale& scale);
QRect ToXPixels(const QRect& logical, const TScreenScale& scale);
QRect FromXPixels(const QRect& x, const TScreenScale& scale);

// The scale of the screen that holds a point given in Qt's coordinates, or in X pixels; the
// primary screen's when none does.
TScreenScale ScreenScaleAt(QPointF logical);
TScreenScale ScreenScaleAtX(QPoint x);
