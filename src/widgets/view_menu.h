#pragma once

#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

// A menu below parent (the menu bar or a menu) by its title, or nullptr.
QMenu* MenuTitled(QWidget* parent, const QString& title);

// Puts a panel's switch into the submenu "窗口" of the view menu "查看(&V)", making the submenu
// first in that menu when it is not there yet. Does nothing without a view menu.
void AddToWindowsMenu(QMainWindow& window, QAction* toggle);
