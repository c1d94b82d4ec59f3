#include "records/record_actions.h"

#include "config/message_captions.h"
#include "game/gamecontroller.h"
#include "game/main_menus.h"
#include "records/branch_question.h"
#include "records/clipboard_text.h"
#include "records/frmeditposition.h"
#include "records/frmeditqipuinfo.h"
#include "records/frmgotomove.h"
#include "records/gamerecord_view.h"
#include "records/movelist_dock.h"
#include "records/qipuinfo.h"
#include "records/tree_actions.h"
#include "widgets/ccboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>

namespace {

struct TNavKey {
    int Key;
    TNavCommand Command;
};
constexpr TNavKey kNavKeys[] = {
    {Qt::Key_Home, TNavCommand::First},        {Qt::Key_PageUp, TNavCommand::PreFive},
    {Qt::Key_Left, TNavCommand::Pre},          {Qt::Key_Right, TNavCommand::Next},
    {Qt::Key_PageDown, TNavCommand::NextFive}, {Qt::Key_End, TNavCommand::Last},
};

} // namespace

TRecordActions::TRecordActions(QMainWindow& window, TMainMenus& mainActions, TGameController& game,
                               const TccResource& resource, TccBoard& board)
    : QObject(&window), FWindow(window), FMainActions(mainActions), FGame(game),
      FResource(resource), FBoard(board) {
    FView = new TGameRecordView(this);
    FGame.SetRecord(FView);
    FGame.SetAsk(this);
    FDock = new TMoveListDock(*FView, &window);
    window.addDockWidget(Qt::RightDockWidgetArea, FDock);

    actEditQipuInfo = Make("actEditQipuInfo", tr("编辑棋谱信息"));
    actEditPosition = Make("actEditPosition", tr("编辑局面"));
    actFirstMove = Make("actFirstMove", tr("开始局面"));
    actPreFiveMove = Make("actPreFiveMove", tr("后退五步"));
    actPreMove = Make("actPreMove", tr("后退一步"));
    actNextMove = Make("actNextMove", tr("前进一步"));
    actNextFiveMove = Make("actNextFiveMove", tr("前进五步"));
    actLastMove = Make("actLastMove", tr("结束局面"));
    actGotoMove = Make("actGotoMove", tr("到某一步"));
    actViewMoveList = FDock->toggleViewAction();
    actViewMoveList->setObjectName(QStringLiteral("actViewMoveList"));

    BuildMenus(mainActions);
    BuildToolbar(mainActions);
    Bind();
    ShowCommands();
}

QAction* TRecordActions::Make(const char* name, const QString& caption) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(caption);
    action->setStatusTip(caption);
    FWindow.addAction(action);
    return action;
}

void TRecordActions::BuildMenus(TMainMenus& a) {
    // File: new, open, save, save as | game information | ... | exit.
    a.FileMenu->insertAction(a.actFileExit, actEditQipuInfo);
    a.FileMenu->insertSeparator(a.actFileExit);
    // Game: ... | edit position, copy position, paste position, copy game, paste game.
    a.GameMenu->insertAction(a.actCopyPosition, actEditPosition);
    a.ViewMenu->insertAction(a.ViewMenu->actions().value(0), actViewMoveList);
    // Record: navigation with the board's keys, then the tree's commands.
    FRecordMenu = new QMenu(tr("棋谱(&R)"), &FWindow);
    FRecordMenu->setObjectName(QStringLiteral("mnuRecord"));
    FWindow.menuBar()->insertMenu(a.GameMenu->menuAction(), FRecordMenu);
    const std::array<std::pair<QAction*, int>, 6> keys{{{actFirstMove, Qt::Key_Home},
                                                        {actPreFiveMove, Qt::Key_PageUp},
                                                        {actPreMove, Qt::Key_Left},
                                                        {actNextMove, Qt::Key_Right},
                                                        {actNextFiveMove, Qt::Key_PageDown},
                                                        {actLastMove, Qt::Key_End}}};
    for (const auto& [action, key] : keys) {
        ShowKey(*action, key);
        FRecordMenu->addAction(action);
    }
    FRecordMenu->addAction(actGotoMove);
    FRecordMenu->addSeparator();
    FTreeActions = new TTreeActions(FWindow, *FRecordMenu, FGame);
}

void TRecordActions::BuildToolbar(TMainMenus& a) {
    FWindow.addToolBarBreak();
    FPgnToolbar = FWindow.addToolBar(tr("棋谱"));
    FPgnToolbar->setObjectName(QStringLiteral("tbPgn"));
    FPgnToolbar->setFloatable(false);
    FPgnToolbar->addActions({actFirstMove, actPreFiveMove, actPreMove, actGotoMove, actNextMove,
                             actNextFiveMove, actLastMove});
    FPgnToolbar->addSeparator();
    FPgnToolbar->addActions({actEditPosition, a.actCopyPosition, a.actPastePosition});
}

void TRecordActions::AddToBoardMenu(QMenu& menu) {
    if (menu.actions().isEmpty() || !menu.actions().constLast()->isSeparator())
        menu.addSeparator();
    menu.addAction(actEditPosition);
}

void TRecordActions::Bind() {
    const std::array<std::pair<QAction*, TNavCommand>, 6> navigation{{
        {actFirstMove, TNavCommand::First},
        {actPreFiveMove, TNavCommand::PreFive},
        {actPreMove, TNavCommand::Pre},
        {actNextMove, TNavCommand::Next},
        {actNextFiveMove, TNavCommand::NextFive},
        {actLastMove, TNavCommand::Last},
    }};
    for (const auto& [action, command] : navigation)
        connect(action, &QAction::triggered, this, [this, command] { Navigate(command); });
    connect(actGotoMove, &QAction::triggered, this, &TRecordActions::actGotoMoveExecute);
    connect(actEditQipuInfo, &QAction::triggered, this, &TRecordActions::actEditQipuInfoExecute);
    connect(actEditPosition, &QAction::triggered, this, &TRecordActions::actEditPositionExecute);
    connect(FMainActions.actPastePosition, &QAction::triggered, this,
            &TRecordActions::actPastePositionExecute);
    connect(FDock, &TMoveListDock::NodeClicked, this, [this](const TMoveNode* node) {
        if (actGotoMove->isEnabled())
            FGame.GoToNode(node);
    });
    connect(&FGame, &TGameController::CurrentNodeChanged, this,
            [this] { FDock->ShowCurrentNode(FGame.CurrentNode()); });
    connect(FDock, &TMoveListDock::EditInfoRequested, actEditQipuInfo, &QAction::trigger);
    connect(&FGame, &TGameController::CommandsChanged, this, &TRecordActions::ShowCommands);
    FBoard.setFocusPolicy(Qt::StrongFocus);
    FBoard.installEventFilter(this);
}

void TRecordActions::ShowCommands() {
    const TGameCommands c = FGame.Commands();
    actFirstMove->setEnabled(c.FirstMove);
    actPreFiveMove->setEnabled(c.PreFiveMove);
    actPreMove->setEnabled(c.PreMove);
    actNextMove->setEnabled(c.NextMove);
    actNextFiveMove->setEnabled(c.NextFiveMove);
    actLastMove->setEnabled(c.LastMove);
    actGotoMove->setEnabled(c.GotoMove);
    // The tool bar button shows the move counter; the menus keep the caption.
    actGotoMove->setIconText(c.GotoMoveCaption);
    actEditPosition->setEnabled(c.EditPosition);
    FDock->ShowCurrentNode(FGame.CurrentNode());
}

bool TRecordActions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &FBoard && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (const TNavKey& navKey : kNavKeys) {
            if (navKey.Key == key) {
                Navigate(navKey.Command);
                return true;
            }
        }
        if (FTreeActions->HandleKey(key))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void TRecordActions::Navigate(TNavCommand command) {
    const TccPosition& position = FGame.Position();
    const int target = NavigationTarget(command, position.LastIndex() + 1, position.m_CurIndex);
    if (target >= 0)
        FGame.GoToPly(target);
}

void TRecordActions::actGotoMoveExecute() {
    const TccPosition& position = FGame.Position();
    const TGotoRange range = GotoMoveRange(position.LastIndex() + 1);
    if (range.Lowest > range.Highest)
        return;
    if (const std::optional<int> chosen = TfrmGotoMove::Ask(range, position.m_CurIndex, &FWindow))
        FGame.GoToPly(*chosen);
}

void TRecordActions::actEditQipuInfoExecute() {
    TQipuInfo info = TQipuInfo::FromPosition(FGame.Position());
    if (!TfrmEditQipuInfo::Edit(info, &FWindow))
        return;
    FGame.EditGameInfo([&info](TccPosition& position) { info.ApplyTo(position); });
}

void TRecordActions::actEditPositionExecute() {
    const TccPosition& position = FGame.Position();
    const std::optional<std::string> edited =
        TfrmEditPosition::EditPosition(position.GetFenAt(position.m_CurIndex), FResource, &FWindow);
    if (!edited)
        return;
    std::string fen = QString::fromStdString(*edited).trimmed().toStdString();
    if (!TccPosition::IsValidFen(fen) || !StartFromPosition(fen))
        ShowInfo(tr("无效的FEN串: %1").arg(QString::fromStdString(*edited)));
}

void TRecordActions::actPastePositionExecute() {
    std::string fen;
    QString error;
    if (!ReadPositionText(QApplication::clipboard()->text(), fen, error))
        ShowInfo(error);
    else if (!StartFromPosition(fen))
        ShowInfo(tr("无效的FEN串: %1").arg(QString::fromStdString(fen)));
}

bool TRecordActions::StartFromPosition(const std::string& fen) {
    // A new game in every step: the last game archived, no file name, no game information.
    if (!FGame.NewGameFromFen(QString::fromStdString(fen), false))
        return false;
    // The side to move plays from the bottom.
    FMainActions.actReverseBoard->setChecked(FGame.Position().m_Side == 1);
    return true;
}

TBranchChoice TRecordActions::AskBranch(bool& remember) {
    return TBranchQuestion::Ask(&FWindow, remember);
}

void TRecordActions::ShowInfo(const QString& message) {
    QMessageBox::information(&FWindow, MessageCaption(), message);
}
