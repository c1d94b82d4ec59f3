#include "widgets/dock_panels.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

QMenu* MenuTitled(QWidget* parent, const QString& title) {
    for (QMenu* menu : parent->findChildren<QMenu*>()) {
        if (menu->title() == title)
            return menu;
    }
    return nullptr;
}

void FloatHidden(QDockWidget& panel) {
    panel.setTitleBarWidget(new QWidget(&panel));
    // Hidden first: floating a panel that is not hidden shows it at once, and a window that is
    // mapped, unmapped and mapped again while its main window comes up can be lost by the
    // window manager.
    panel.hide();
    panel.setFloating(true);
    panel.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void AddPanelSwitch(QMainWindow& window, QAction* view) {
    QMenu* viewMenu = MenuTitled(window.menuBar(), QStringLiteral("查看(&V)"));
    if (!viewMenu)
        return;
    QMenu* windows = MenuTitled(viewMenu, QStringLiteral("窗口"));
    if (!windows) {
        windows = new QMenu(QStringLiteral("窗口"), viewMenu);
        viewMenu->insertMenu(viewMenu->actions().value(0), windows);
    }
    windows->addAction(view);
}
