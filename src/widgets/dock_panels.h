#pragma once

class QAction;
class QDockWidget;
class QMainWindow;
class QMenu;
class QString;
class QWidget;

// A menu below parent (the menu bar or a menu) by its title, or nullptr.
QMenu* MenuTitled(QWidget* parent, const QString& title);

// Floats a panel, hidden, as a tool window of its main window with the window manager's frame
// and title bar: Qt draws a floating panel's title bar itself in a frameless window on X11 and
// then misreads where the window manager put it.
void FloatHidden(QDockWidget& panel);
// Puts a panel's switch into "查看(&V)" > "窗口" (the sub-menu is made when missing).
void AddPanelSwitch(QMainWindow& window, QAction* view);
