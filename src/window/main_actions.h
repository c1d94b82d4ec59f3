#pragma once

#include "game/main_menus.h"

#include <QObject>
#include <array>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QToolBar;

// The main window's named actions with their captions, hints and check groups, and the menus
// and tool bar that reach them. Triggering is wired by the window. What other subsystems
// extend is the TMainMenus part.
class TMainActions : public QObject, public TMainMenus {
    Q_OBJECT

public:
    explicit TMainActions(QMainWindow* window);

    // File: actFileNew and actFileExit (TMainMenus)
    // Game; actCopyPosition and actPastePosition are in TMainMenus
    QAction* actAiRed;
    QAction* actAiBlack;
    QAction* actAnalyzeMode;
    QAction* actAiStop;
    QAction* actRollback;
    QAction* actResign; // "认输": the user's side loses
    QAction* actDraw;   // "提和": a draw agreed
    // The rules: 50, 60, 100 moves without a capture draw, or no limit; losing on time.
    std::array<QAction*, 4> actMoveLimit;
    QAction* actLoseOnTime;
    QAction* actAdjudication; // "分数裁决...": the score thresholds of engine games
    QAction* actDemo;
    QAction* actAnalyseGame; // "分析棋局...": every move of the game judged by the engine
    // Engine
    QAction* actEngineLevel;
    QAction* actPonder;
    QAction* actOwnBook;
    QAction* actChooseEngine;
    QAction* actRestartEngine;
    QAction* actEngineMatch; // "引擎比赛...": games between engines in the background
    // View; actReverseBoard is in TMainMenus
    QAction* actLargeBoard;
    QAction* actMediumBoard;
    QAction* actSmallBoard;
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

    // The board's pop-up menu.
    QMenu* BoardPopup = nullptr;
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
