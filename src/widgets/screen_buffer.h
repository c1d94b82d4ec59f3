#pragma once

#include <QPixmap>
#include <QSize>

// Keeps buffer an off-screen picture of size device-independent pixels at the screen's ratio of
// device pixels, so that pictures drawn at twice the resolution stay sharp on a scaled screen.
inline void FitBuffer(QPixmap& buffer, QSize size, qreal ratio) {
    if (buffer.deviceIndependentSize() == QSizeF(size) && buffer.devicePixelRatio() == ratio)
        return;
    buffer = QPixmap(size * ratio);
    buffer.setDevicePixelRatio(ratio);
}
