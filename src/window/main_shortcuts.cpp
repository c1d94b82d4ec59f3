#include "window/main_shortcuts.h"

#include <QAction>
#include <QDockWidget>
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
    {"actHelpHelp", QKeySequence::HelpContents},
};

constexpr TShortcut kBoardKeys[] = {
    {"actCopyPosition", QKeySequence::Copy},
    {"actPastePosition", QKeySequence::Paste},
};

// Whether a command or key of the window already answers to a key.
bool KeyTaken(QMainWindow& window, const QKeySequence& key) {
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (action->shortcuts().contains(key))
            return true;
    }
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        if (shortcut->keys().contains(key))
            return true;
    }
    return false;
}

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
        QObject::connect(shortcut, &QShortcut::activated, action, [action] {
            if (action->isEnabled())
                action->trigger();
        });
    }
    // F11 brings the debug window up when it is hidden, unless its own subsystem took the key.
    const QKeySequence f11(Qt::Key_F11);
    if (!KeyTaken(window, f11)) {
        auto* shortcut = new QShortcut(f11, &window);
        shortcut->setObjectName(QStringLiteral("key_ShowDebugWindow"));
        QObject::connect(shortcut, &QShortcut::activated, &window, [&window] {
            auto* debug = window.findChild<QDockWidget*>(QStringLiteral("dxdpDebug"));
            if (debug != nullptr && debug->isHidden()) {
                debug->show();
                debug->raise();
            }
        });
    }
}
