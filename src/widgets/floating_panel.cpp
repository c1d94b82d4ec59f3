/*
 * Floats a dock panel, hidden, as a framed tool window, keeping any title bar widget it already
 * has.
 */
#include "widgets/floating_panel.h"

#include <QDockWidget>

void FloatPanel(QDockWidget& panel) {
    if (panel.titleBarWidget() == nullptr)
        panel.setTitleBarWidget(new QWidget(&panel));
    panel.hide();
    panel.setFloating(true);
    panel.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}
