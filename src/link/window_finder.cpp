/*
 * Scans the top-level windows from the top of the stacking order down. It returns the first one
 * that is large enough for the board and whose title holds a keyword.
 */
#include "link/window_finder.h"

#include <algorithm>

TLinkWindow FindLinkWindow(ILinkScreen& screen, const TConnConfig& config) {
    const QStringList keywords = SplitTitleKeywords(config.title);
    if (keywords.isEmpty())
        return 0;
    // Wide: a damaged width must not overflow.
    const qint64 width = 8 * qint64(config.square_width), height = 9 * qint64(config.square_width);
    const std::vector<TLinkWindow> windows = screen.TopLevelWindows();
    // The list runs from the bottom of the stacking order up.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        const std::optional<QRect> rect = screen.WindowRect(*window);
        if (!rect || rect->width() < width || rect->height() < height)
            continue;
        const QString title = screen.Title(*window);
        if (title.isEmpty())
            continue;
        if (std::any_of(keywords.begin(), keywords.end(),
                        [&](const QString& keyword) { return title.contains(keyword); }))
            return *window;
    }
    return 0;
}
