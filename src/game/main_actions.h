#pragma once

#include <QObject>
#include <array>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QToolBar;

// The main window's named actions with their captions, hints and check groups, and the menus
// and tool bar that reach them. Triggering is wired by the window.
class TMainActions : public QObject {
    Q_OBJECT

public:
    explicit TMainActions(QMainWindow* window);

    // File
    QAction* actFileNew;
    QAction* actFileExit;
    // Game
    QAction* actAiRed;
    QAction* actAiBlack;
    QAction* actAnalyzeMode;
    QAction* actAiStop;
    QAction* actRollback;
    QAction* actDemo;
    QAction* actCopyPosition;
    QAction* actPastePosition;
    // Engine
    QAction* actEngineLevel;
    QAction* actPonder;
    QAction* actOwnBook;
    QAction* actChooseEngine;
    QAction* actRestartEngine;
    // View
    QAction* actLargeBoard;
    QAction* actMediumBoard;
    QAction* actSmallBoard;
    QAction* actReverseBoard;
    QAction* actPlaySound;
    QAction* actViewTimer;
    QAction* actAlwaysOnTop;
    std::array<QAction*, 4> actViewBg; // "背景1" to "背景4"
    // "Office样式", "XP样式", "标准样式", in the order of the saved look.
    std::array<QAction*, 3> actViewStyle;
    QAction* actViewMoveHints; // "提示走法": dots on the selected piece's legal targets
    // Help
    QAction* actHelpHelp;
    QAction* actHelpAbout;

    QToolBar* NormalToolbar = nullptr;
    // The link's bar, empty until the link puts its commands there.
    QToolBar* ConnectToolbar = nullptr;
    // The board's pop-up menu.
    QMenu* BoardPopup = nullptr;
    // Menus that other action groups add their commands to.
    QMenu* FileMenu = nullptr;
    QMenu* ViewMenu = nullptr;
    QMenu* GameMenu = nullptr;
    // The view menu's "窗口" and "工具栏", filled by the window's layout.
    QMenu* WindowsMenu = nullptr;
    QMenu* ToolbarsMenu = nullptr;

private:
    QAction* Make(const char* name, const QString& caption, const QString& hint = {},
                  bool checkable = false);
    void BuildMenus(QMainWindow* window);
    void BuildToolbar(QMainWindow* window);
    void BuildBoardPopup(QMainWindow* window);
};
