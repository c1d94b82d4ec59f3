/*
 * Works only on rectangles to place windows; no widget is touched.
 */
#include "widgets/window_placement.h"

#include <algorithm>

namespace {

qint64 Area(const QRect& rect) {
    // An empty intersection counts as zero, so a screen the frame misses cannot beat one it
    // overlaps.
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

} // namespace

QPoint KeepOnScreen(const QRect& frame, const QList<QRect>& screens) {
    if (screens.isEmpty())
        return frame.topLeft();
    for (const QRect& screen : screens) {
        if (screen.contains(frame))
            return frame.topLeft();
    }
    // On a tie the earlier screen is kept, since only a strictly larger overlap replaces best.
    const QRect* best = &screens.front();
    for (const QRect& screen : screens) {
        if (Area(screen & frame) > Area(*best & frame))
            best = &screen;
    }
    // Right and bottom edges first, so that a window larger than the screen keeps its top-left
    // corner (and title bar) in view.
    const int x = std::max(std::min(frame.left(), best->right() + 1 - frame.width()), best->left());
    // For example, on a screen spanning x 0 to 1919, a frame at x 1800 with width 400 moves to
    // 1520. With width 2000 it would go to -80, which is raised to 0.
    const int y = std::max(std::min(frame.top(), best->bottom() + 1 - frame.height()), best->top());
    return {x, y};
}

QRect FirstStartPlacement(const QRect& available, QSize designed) {
    // For example, designed 800×600 on an area of 1920×1040 gives 1440×780, because three quarters
    // of the area wins.
    const QSize size(std::min(std::max(available.width() * 3 / 4, designed.width()),
                              available.width()),
                     std::min(std::max(available.height() * 3 / 4, designed.height()),
                              available.height()));
    QRect placed(QPoint(), size);
    placed.moveCenter(available.center());
    return placed;
}
