#pragma once

class QAction;
class QMenu;
class QToolBar;

// The places of the main window that other subsystems put their commands into, and the few
// shared commands they read or drive. The window fills it in; records and the link take it, so
// that they never reach for the window itself.
struct TMainMenus {
    QAction* actFileNew = nullptr;
    QAction* actFileExit = nullptr;
    QAction* actCopyPosition = nullptr;
    QAction* actPastePosition = nullptr;
    QAction* actReverseBoard = nullptr;

    QToolBar* NormalToolbar = nullptr;
    // The link's bar, empty until the link puts its commands there.
    QToolBar* ConnectToolbar = nullptr;
    // Menus that other action groups add their commands to.
    QMenu* FileMenu = nullptr;
    QMenu* ViewMenu = nullptr;
    QMenu* GameMenu = nullptr;
};
