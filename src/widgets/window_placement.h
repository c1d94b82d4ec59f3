#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window whose frame would be at frame goes so that it stays on a screen: unchanged
// when it lies within the screens' usable areas, else moved into the screen that shows the
// most of it (the first screen when none does), top-left first when it is larger than that.
QPoint KeepOnScreen(const QRect& frame, const QList<QRect>& screens);

// Where a window opens at its first start: three quarters of the screen's usable area, never
// smaller than its designed size unless the screen is, centred in that area.
QRect FirstStartPlacement(const QRect& available, QSize designed);
