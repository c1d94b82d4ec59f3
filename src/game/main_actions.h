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
    // Help
    QAction* actHelpHelp;
    QAction* actHelpAbout;

    QToolBar* NormalToolbar = nullptr;
    // The board's pop-up menu.
    QMenu* BoardPopup = nullptr;
    // Menus that other action groups add their commands to.
    QMenu* FileMenu = nullptr;
    QMenu* ViewMenu = nullptr;
    QMenu* GameMenu = nullptr;

private:
    QAction* Make(const char* name, const QString& caption, const QString& hint = {},
                  bool checkable = false);
    void BuildMenus(QMainWindow* window);
    void BuildToolbar(QMainWindow* window);
    void BuildBoardPopup(QMainWindow* window);
};
