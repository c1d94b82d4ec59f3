#include "link/window_finder.h"

#include <algorithm>

namespace {

constexpr size_t kMostWindows = 255;

} // namespace

TLinkWindow FindLinkWindow(ILinkScreen& screen, const TConnConfig& config) {
    const QStringList keywords = SplitTitleKeywords(config.title);
    if (keywords.isEmpty())
        return 0;
    std::vector<TLinkWindow> windows = screen.TopLevelWindows();
    windows.resize(std::min(windows.size(), kMostWindows));
    for (TLinkWindow window : windows) {
        const std::optional<QRect> rect = screen.WindowRect(window);
        if (!rect || rect->width() < 8 * config.square_width ||
            rect->height() < 9 * config.square_width)
            continue;
        const QString title = screen.Title(window);
        if (title.isEmpty())
            continue;
        if (std::any_of(keywords.begin(), keywords.end(),
                        [&](const QString& keyword) { return title.contains(keyword); }))
            return window;
    }
    return 0;
}
