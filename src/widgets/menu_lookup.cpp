/*
 * Returns the first descendant menu of parent whose title matches exactly.
 */
#include "widgets/menu_lookup.h"

#include <QMenu>

QMenu* MenuTitled(QWidget* parent, const QString& title) {
    for (QMenu* menu : parent->findChildren<QMenu*>()) {
        if (menu->title() == title)
            return menu;
    }
    return nullptr;
}
