/*
 * Finds menus by title and files an action under the view menu's window submenu, creating that
 * submenu when it is needed.
 */
#include "widgets/view_menu.h"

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

void AddToWindowsMenu(QMainWindow& window, QAction* toggle) {
    QMenu* viewMenu = MenuTitled(window.menuBar(), QStringLiteral("查看(&V)"));
    if (!viewMenu)
        return;
    QMenu* windows = MenuTitled(viewMenu, QStringLiteral("窗口"));
    if (!windows) {
        windows = new QMenu(QStringLiteral("窗口"), viewMenu);
        // When the menu has no actions yet, value(0) is null and the submenu is appended.
        viewMenu->insertMenu(viewMenu->actions().value(0), windows);
    }
    windows->addAction(toggle);
}
