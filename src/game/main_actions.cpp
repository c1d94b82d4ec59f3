/*
 * Creates the main window's commands as actions, each with an object name, and lays them out in
 * the menu bar, two tool bars and the board's pop-up menu. The constructor makes every action
 * through Make, so each one is a child of this object. It then puts the board sizes, backgrounds
 * and styles into exclusive groups, adds every action to the window, and builds the menus, tool
 * bar and pop-up from the same action objects. A menu item and its button therefore share one
 * enabled and checked state. The menus and bars that other code fills are kept in public fields.
 */
#include "game/main_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

// With the window as parent, this object and its actions and groups are destroyed with the window,
// and a recursive findChild on the window reaches the actions by their object names.
TMainActions::TMainActions(QMainWindow* window) : QObject(window) {
    actFileNew = Make("actFileNew", QStringLiteral("新建(&N)"), QStringLiteral("新建文件"));
    actFileExit = Make("actFileExit", QStringLiteral("退出(&X)"), QStringLiteral("退出应用程序"));

    actAiRed = Make("actAiRed", QStringLiteral("电脑红方"), QStringLiteral("电脑下红方"), true);
    actAiBlack = Make("actAiBlack", QStringLiteral("电脑黑方"), QStringLiteral("电脑下黑方"), true);
    actAnalyzeMode = Make("actAnalyzeMode", QStringLiteral("分析模式"), {}, true);
    actAiStop = Make("actAiStop", QStringLiteral("立即出招"));
    // This is the only fixed key set here; standard keys such as New and Undo are given by name in
    // InstallShortcuts.
    actAiStop->setShortcut(QKeySequence(Qt::Key_F9));
    actRollback = Make("actRollback", QStringLiteral("悔棋"));
    actDemo = Make("actDemo", QStringLiteral("自动演示"), {}, true);
    actCopyPosition = Make("actCopyPosition", QStringLiteral("复制局面"));
    actPastePosition = Make("actPastePosition", QStringLiteral("粘贴局面"));

    actEngineLevel = Make("actEngineLevel", QStringLiteral("水平"), QStringLiteral("设置引擎水平"));
    actPonder = Make("actPonder", QStringLiteral("后台思考"), {}, true);
    actOwnBook =
        Make("actOwnBook", QStringLiteral("开局库"), QStringLiteral("打开或关闭开局库"), true);
    actChooseEngine = Make("actChooseEngine", QStringLiteral("选择引擎..."));
    actRestartEngine = Make("actRestartEngine", QStringLiteral("重新启动引擎"));

    actLargeBoard = Make("actLargeBoard", QStringLiteral("大棋子"), {}, true);
    actMediumBoard = Make("actMediumBoard", QStringLiteral("中棋子"), {}, true);
    actSmallBoard = Make("actSmallBoard", QStringLiteral("小棋子"), {}, true);
    // A QActionGroup is exclusive by default, so checking one size unchecks the others; none of
    // them is checked here.
    auto* sizes = new QActionGroup(this);
    for (QAction* action : {actLargeBoard, actMediumBoard, actSmallBoard})
        sizes->addAction(action);
    actReverseBoard =
        Make("actReverseBoard", QStringLiteral("翻转棋盘"), QStringLiteral("上下翻转棋盘"), true);
    actPlaySound = Make("actPlaySound", QStringLiteral("落子声"), {}, true);
    actViewTimer = Make("actViewTimer", QStringLiteral("显示时钟"), {}, true);
    actAlwaysOnTop = Make("actAlwaysOnTop", QStringLiteral("总在最上面"),
                          QStringLiteral("程序窗口总在最上面"), true);
    auto* backgrounds = new QActionGroup(this);
    const char* bgNames[] = {"actViewBgOne", "actViewBgTwo", "actViewBgThree", "actViewBgFour"};
    // The bound 4 must equal the size of actViewBg and the length of bgNames.
    for (int i = 0; i < 4; ++i) {
        actViewBg[i] = Make(bgNames[i], QStringLiteral("背景%1").arg(i + 1), {}, true);
        backgrounds->addAction(actViewBg[i]);
    }

    auto* styles = new QActionGroup(this);
    const char* styleNames[] = {"actViewOfficeStyle", "actViewXpStyle", "actViewStandardStyle"};
    const QString styleCaptions[] = {QStringLiteral("Office样式"), QStringLiteral("XP样式"),
                                     QStringLiteral("标准样式")};
    // Index i pairs the name and caption at the same position, so actViewStyle keeps this order.
    for (int i = 0; i < 3; ++i) {
        actViewStyle[i] = Make(styleNames[i], styleCaptions[i], {}, true);
        styles->addAction(actViewStyle[i]);
    }
    actViewMoveHints = Make("actViewMoveHints", QStringLiteral("提示走法"),
                            QStringLiteral("标出选中棋子可以走到的位置"), true);
    // This is the only action checked at construction.
    actViewMoveHints->setChecked(true);

    actHelpHelp = Make("actHelpHelp", QStringLiteral("帮助(&H)"), QStringLiteral("帮助"));
    actHelpAbout = Make("actHelpAbout", QStringLiteral("关于(&A)"), QStringLiteral("关于本软件"));

    // Only actions that exist at this point are added, so this must run after every Make call.
    for (QAction* action : findChildren<QAction*>())
        window->addAction(action); // shortcuts work wherever the focus is
    BuildMenus(window);
    BuildToolbar(window);
    BuildBoardPopup(window);
}

QAction* TMainActions::Make(const char* name, const QString& caption, const QString& hint,
                            bool checkable) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    // With no hint, the tool tip and status tip stay unset, and Qt then shows the action's text as
    // its tool tip.
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    action->setCheckable(checkable);
    return action;
}

void TMainActions::BuildMenus(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    bar->setObjectName(QStringLiteral("barMainMenu"));
    QMenu* file = FileMenu = bar->addMenu(QStringLiteral("文件(&F)"));
    file->addAction(actFileNew);
    file->addSeparator();
    // Exit is added last, so later addAction calls on FileMenu append after it.
    file->addAction(actFileExit);

    QMenu* view = ViewMenu = bar->addMenu(QStringLiteral("查看(&V)"));
    // WindowsMenu and ToolbarsMenu get no actions here.
    WindowsMenu = view->addMenu(QStringLiteral("窗口"));
    QMenu* pieces = view->addMenu(QStringLiteral("棋子"));
    pieces->addActions({actLargeBoard, actMediumBoard, actSmallBoard});
    QMenu* style = view->addMenu(QStringLiteral("样式"));
    for (QAction* action : actViewStyle)
        style->addAction(action);
    QMenu* background = view->addMenu(QStringLiteral("背景"));
    for (QAction* action : actViewBg)
        background->addAction(action);
    ToolbarsMenu = view->addMenu(QStringLiteral("工具栏"));
    view->addActions({actReverseBoard, actPlaySound, actViewTimer, actAlwaysOnTop});
    view->addAction(actViewMoveHints);

    QMenu* game = GameMenu = bar->addMenu(QStringLiteral("游戏(&G)"));
    game->addActions({actAiRed, actAiBlack, actAnalyzeMode});
    game->addSeparator();
    game->addActions({actAiStop, actRollback});
    game->addSeparator();
    game->addActions({actDemo, actCopyPosition, actPastePosition});

    // The engine and help menus are kept in no field.
    QMenu* engine = bar->addMenu(QStringLiteral("引擎(&E)"));
    engine->addAction(actEngineLevel);
    engine->addSeparator();
    engine->addActions({actPonder, actOwnBook});
    engine->addSeparator();
    engine->addActions({actChooseEngine, actRestartEngine});

    QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
    help->addActions({actHelpHelp, actHelpAbout});
}

void TMainActions::BuildBoardPopup(QMainWindow* window) {
    // Owned by the window and placed in no menu bar.
    BoardPopup = new QMenu(window);
    BoardPopup->setObjectName(QStringLiteral("pmBoard"));
    // These are the same actions as in the game menu, so disabling one there disables it here too.
    BoardPopup->addActions({actCopyPosition, actPastePosition});
    BoardPopup->addSeparator();
    // The records' commands (the position editor) follow the separator.
}

void TMainActions::BuildToolbar(QMainWindow* window) {
    NormalToolbar = window->addToolBar(QStringLiteral("常用"));
    NormalToolbar->setObjectName(QStringLiteral("tbNormal"));
    // Both bars stay docked, though they can still be moved between dock areas.
    NormalToolbar->setFloatable(false);
    // Nothing is added to this bar here.
    ConnectToolbar = window->addToolBar(QStringLiteral("连线"));
    ConnectToolbar->setObjectName(QStringLiteral("tbConnect"));
    ConnectToolbar->setFloatable(false);
    // Checkable actions such as actAiRed appear as toggle buttons that follow the menu's check
    // mark.
    NormalToolbar->addAction(actFileNew);
    NormalToolbar->addSeparator();
    NormalToolbar->addActions({actReverseBoard, actViewTimer});
    NormalToolbar->addSeparator();
    NormalToolbar->addActions({actDemo, actAiRed, actAiBlack, actAnalyzeMode});
    NormalToolbar->addSeparator();
    NormalToolbar->addActions({actAiStop, actRollback});
}
