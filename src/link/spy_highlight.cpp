/*
 * Draws the highlight frame as four edge windows that are created once and moved by Show. The top
 * and bottom edges span the full width, and the left and right edges fill only the height between
 * them, so no pixel is covered twice.
 */
#include "link/spy_highlight.h"

#include <QWidget>

namespace {

constexpr int kWidth = 3;

} // namespace

TSpyHighlight::TSpyHighlight() {
    for (QWidget*& edge : FEdges) {
        // These are tool-tip windows that take neither input nor focus, so the pointer and the
        // keyboard still reach the window beneath them.
        edge =
            new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                     Qt::X11BypassWindowManagerHint |
                                     Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
        edge->setAttribute(Qt::WA_ShowWithoutActivating);
        edge->setStyleSheet(QStringLiteral("background: black;"));
        edge->setAutoFillBackground(true);
    }
}

TSpyHighlight::~TSpyHighlight() {
    for (QWidget* edge : FEdges)
        delete edge;
}

void TSpyHighlight::Show(const QRect& r) {
    FShown = r;
    // A rectangle no more than two edge widths across in either direction hides all four edges,
    // and so does an empty one. For example, 6 x 50 hides the frame, while 7 x 50 shows it with a
    // one-pixel gap between the sides.
    if (r.width() <= 2 * kWidth || r.height() <= 2 * kWidth) {
        for (QWidget* edge : FEdges)
            edge->hide();
        return;
    }
    const QRect edges[] = {
        {r.left(), r.top(), r.width(), kWidth},
        {r.left(), r.bottom() - kWidth + 1, r.width(), kWidth},
        {r.left(), r.top() + kWidth, kWidth, r.height() - 2 * kWidth},
        {r.right() - kWidth + 1, r.top() + kWidth, kWidth, r.height() - 2 * kWidth}};
    for (int i = 0; i < 4; ++i) {
        FEdges[i]->setGeometry(edges[i]);
        FEdges[i]->show();
    }
}
