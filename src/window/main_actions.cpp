#include "window/main_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

TMainActions::TMainActions(QMainWindow* window) : QObject(window) {
    actFileNew = Make("actFileNew", tr("新建(&N)"), tr("新建文件"));
    actFileExit = Make("actFileExit", tr("退出(&X)"), tr("退出应用程序"));

    actAiRed = Make("actAiRed", tr("电脑红方"), tr("电脑下红方"), true);
    actAiBlack = Make("actAiBlack", tr("电脑黑方"), tr("电脑下黑方"), true);
    actAnalyzeMode = Make("actAnalyzeMode", tr("分析模式"), {}, true);
    actAiStop = Make("actAiStop", tr("立即出招"));
    actAiStop->setShortcut(QKeySequence(Qt::Key_F9));
    actRollback = Make("actRollback", tr("悔棋"));
    actResign = Make("actResign", tr("认输"));
    actDraw = Make("actDraw", tr("提和"));
    auto* moveLimits = new QActionGroup(this);
    const char* limitNames[] = {"actMoveLimit50", "actMoveLimit60", "actMoveLimit100",
                                "actMoveLimitOff"};
    const QString limitCaptions[] = {tr("50回合不吃子判和"), tr("60回合不吃子判和"),
                                     tr("100回合不吃子判和"), tr("不限回合")};
    for (size_t i = 0; i < actMoveLimit.size(); ++i) {
        actMoveLimit[i] = Make(limitNames[i], limitCaptions[i], {}, true);
        moveLimits->addAction(actMoveLimit[i]);
    }
    actLoseOnTime = Make("actLoseOnTime", tr("判负超时"), tr("用完时间的一方判负"), true);
    actAdjudication = Make("actAdjudication", tr("分数裁决..."),
                           tr("电脑对电脑时按双方的分数判负或判和"));
    actDemo = Make("actDemo", tr("自动演示"), {}, true);
    actAnalyseGame = Make("actAnalyseGame", tr("分析棋局..."), tr("让引擎评判棋局的每一步"));
    actCopyPosition = Make("actCopyPosition", tr("复制局面"));
    actPastePosition = Make("actPastePosition", tr("粘贴局面"));

    actEngineLevel = Make("actEngineLevel", tr("水平"), tr("设置引擎水平"));
    actPonder = Make("actPonder", tr("后台思考"), {}, true);
    actOwnBook = Make("actOwnBook", tr("开局库"), tr("打开或关闭开局库"), true);
    actChooseEngine = Make("actChooseEngine", tr("选择引擎..."));
    actRestartEngine = Make("actRestartEngine", tr("重新启动引擎"));
    actEngineMatch = Make("actEngineMatch", tr("引擎比赛..."), tr("让两个或更多引擎对局"));

    actLargeBoard = Make("actLargeBoard", tr("大棋子"), {}, true);
    actMediumBoard = Make("actMediumBoard", tr("中棋子"), {}, true);
    actSmallBoard = Make("actSmallBoard", tr("小棋子"), {}, true);
    auto* sizes = new QActionGroup(this);
    for (QAction* action : {actLargeBoard, actMediumBoard, actSmallBoard})
        sizes->addAction(action);
    actReverseBoard = Make("actReverseBoard", tr("翻转棋盘"), tr("上下翻转棋盘"), true);
    actPlaySound = Make("actPlaySound", tr("落子声"), {}, true);
    actViewTimer = Make("actViewTimer", tr("显示时钟"), {}, true);
    actAlwaysOnTop = Make("actAlwaysOnTop", tr("总在最上面"), tr("程序窗口总在最上面"), true);
    auto* backgrounds = new QActionGroup(this);
    const char* bgNames[] = {"actViewBgOne", "actViewBgTwo", "actViewBgThree", "actViewBgFour"};
    for (int i = 0; i < 4; ++i) {
        actViewBg[i] = Make(bgNames[i], tr("背景%1").arg(i + 1), {}, true);
        backgrounds->addAction(actViewBg[i]);
    }

    auto* styles = new QActionGroup(this);
    const char* styleNames[] = {"actViewOfficeStyle", "actViewXpStyle", "actViewStandardStyle"};
    const QString styleCaptions[] = {tr("Office样式"), tr("XP样式"), tr("标准样式")};
    for (int i = 0; i < 3; ++i) {
        actViewStyle[i] = Make(styleNames[i], styleCaptions[i], {}, true);
        styles->addAction(actViewStyle[i]);
    }
    actViewMoveHints =
        Make("actViewMoveHints", tr("提示走法"), tr("标出选中棋子可以走到的位置"), true);
    actViewMoveHints->setChecked(true);

    actHelpHelp = Make("actHelpHelp", tr("帮助(&H)"), tr("帮助"));
    actHelpAbout = Make("actHelpAbout", tr("关于(&A)"), tr("关于本软件"));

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
    QMenu* file = FileMenu = bar->addMenu(tr("文件(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(actFileNew);
    file->addSeparator();
    file->addAction(actFileExit);

    QMenu* view = ViewMenu = bar->addMenu(tr("查看(&V)"));
    view->setObjectName(QStringLiteral("mnuView"));
    WindowsMenu = view->addMenu(tr("窗口"));
    QMenu* pieces = view->addMenu(tr("棋子"));
    pieces->addActions({actLargeBoard, actMediumBoard, actSmallBoard});
    QMenu* style = view->addMenu(tr("样式"));
    for (QAction* action : actViewStyle)
        style->addAction(action);
    QMenu* background = view->addMenu(tr("背景"));
    for (QAction* action : actViewBg)
        background->addAction(action);
    ToolbarsMenu = view->addMenu(tr("工具栏"));
    view->addActions({actReverseBoard, actPlaySound, actViewTimer, actAlwaysOnTop});
    view->addAction(actViewMoveHints);

    QMenu* game = GameMenu = bar->addMenu(tr("游戏(&G)"));
    game->setObjectName(QStringLiteral("mnuGame"));
    game->addActions({actAiRed, actAiBlack, actAnalyzeMode});
    game->addSeparator();
    game->addActions({actAiStop, actRollback, actResign, actDraw});
    game->addSeparator();
    game->addActions({actDemo, actCopyPosition, actPastePosition});
    game->addAction(actAnalyseGame);
    QMenu* rules = game->addMenu(tr("规则"));
    rules->setObjectName(QStringLiteral("mnuRules"));
    for (QAction* action : actMoveLimit)
        rules->addAction(action);
    rules->addSeparator();
    rules->addAction(actLoseOnTime);
    rules->addSeparator();
    rules->addAction(actAdjudication);

    QMenu* engine = bar->addMenu(tr("引擎(&E)"));
    engine->setObjectName(QStringLiteral("mnuEngine"));
    engine->addAction(actEngineLevel);
    engine->addSeparator();
    engine->addActions({actPonder, actOwnBook});
    engine->addSeparator();
    engine->addActions({actChooseEngine, actRestartEngine});
    engine->addSeparator();
    engine->addAction(actEngineMatch);

    QMenu* help = bar->addMenu(tr("帮助(&H)"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addActions({actHelpHelp, actHelpAbout});
}

void TMainActions::BuildBoardPopup(QMainWindow* window) {
    BoardPopup = new QMenu(window);
    BoardPopup->setObjectName(QStringLiteral("pmBoard"));
    BoardPopup->addActions({actCopyPosition, actPastePosition});
    BoardPopup->addSeparator();
    // The records' commands (the position editor) follow the separator.
}

void TMainActions::BuildToolbar(QMainWindow* window) {
    NormalToolbar = window->addToolBar(tr("常用"));
    NormalToolbar->setObjectName(QStringLiteral("tbNormal"));
    NormalToolbar->setFloatable(false);
    ConnectToolbar = window->addToolBar(tr("连线"));
    ConnectToolbar->setObjectName(QStringLiteral("tbConnect"));
    ConnectToolbar->setFloatable(false);
    NormalToolbar->addAction(actFileNew);
    NormalToolbar->addSeparator();
    NormalToolbar->addActions({actReverseBoard, actViewTimer});
    NormalToolbar->addSeparator();
    NormalToolbar->addActions({actDemo, actAiRed, actAiBlack, actAnalyzeMode});
    NormalToolbar->addSeparator();
    NormalToolbar->addActions({actAiStop, actRollback});
}
