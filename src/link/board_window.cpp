/*
 * Looks up the window under the scheme's point in top's coordinates, and accepts it only when it
 * is top or a window inside top.
 */
#include "link/board_window.h"

TLinkWindow BoardWindowOf(ILinkScreen& screen, TLinkWindow top, const TConnConfig& config) {
    const std::optional<QRect> rect = screen.WindowRect(top);
    if (!rect)
        return 0;
    const TLinkWindow board = screen.WindowAt(rect->topLeft() + QPoint(config.formx, config.formy));
    return board != 0 && (board == top || screen.TopLevelOf(board) == top) ? board : 0;
}
