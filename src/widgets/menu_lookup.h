#pragma once

class QMenu;
class QString;
class QWidget;

// A menu below parent (the menu bar or a menu) by its title, or nullptr.
QMenu* MenuTitled(QWidget* parent, const QString& title);
