/*
 * Gives named actions the platform's standard keys. Window keys are set on the actions themselves.
 * Copy and paste become QShortcuts on the board widget with WidgetShortcut context, so they fire
 * only while the board has focus. An entry whose action the window does not hold is skipped.
 */
#include "game/main_shortcuts.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QShortcut>

namespace {

struct TShortcut {
    const char* Action;
    QKeySequence::StandardKey Key;
};

constexpr TShortcut kWindowKeys[] = {
    {"actFileNew", QKeySequence::New},
    {"actFileOpen", QKeySequence::Open},
    {"actFileSave", QKeySequence::Save},
    {"actRollback", QKeySequence::Undo},
};

constexpr TShortcut kBoardKeys[] = {
    {"actCopyPosition", QKeySequence::Copy},
    {"actPastePosition", QKeySequence::Paste},
};

} // namespace

void InstallShortcuts(QMainWindow& window, QWidget& board) {
    for (const TShortcut& key : kWindowKeys) {
        if (auto* action = window.findChild<QAction*>(QLatin1String(key.Action)))
            action->setShortcut(key.Key);
    }
    for (const TShortcut& key : kBoardKeys) {
        auto* action = window.findChild<QAction*>(QLatin1String(key.Action));
        if (action == nullptr)
            continue;
        auto* shortcut = new QShortcut(key.Key, &board);
        shortcut->setContext(Qt::WidgetShortcut);
        shortcut->setObjectName(QStringLiteral("key_") + QLatin1String(key.Action));
        // A disabled action is not triggered, and the connection ends when the action is
        // destroyed.
        QObject::connect(shortcut, &QShortcut::activated, action, [action] {
            if (action->isEnabled())
                action->trigger();
        });
    }
}
