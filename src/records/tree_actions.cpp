#include "records/tree_actions.h"

#include "config/message_captions.h"
#include "game/gamecontroller.h"
#include "records/movelist_text.h"

#include <QAction>
#include <QActionGroup>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

namespace {

const char* const kNagCaptions[] = {
    QT_TRANSLATE_NOOP("TTreeActions", "无评注"),
    QT_TRANSLATE_NOOP("TTreeActions", "好棋"),
    QT_TRANSLATE_NOOP("TTreeActions", "错着"),
    QT_TRANSLATE_NOOP("TTreeActions", "妙着"),
    QT_TRANSLATE_NOOP("TTreeActions", "败着"),
    QT_TRANSLATE_NOOP("TTreeActions", "有趣的着法"),
    QT_TRANSLATE_NOOP("TTreeActions", "值得怀疑的着法"),
};

// The move NAG (1 to 6) the node carries, or 0.
int MoveNagOf(const TMoveNode& node) {
    for (const uint8_t nag : node.Nags)
        if (nag >= 1 && nag <= 6)
            return nag;
    return 0;
}

} // namespace

TTreeActions::TTreeActions(QMainWindow& window, QMenu& menu, TGameController& game)
    : QObject(&window), FWindow(window), FGame(game) {
    actEnterVariation = Make("actEnterVariation", tr("进入变着"));
    actLeaveVariation = Make("actLeaveVariation", tr("退出变着"));
    ShowKey(*actEnterVariation, Qt::Key_Down);
    ShowKey(*actLeaveVariation, Qt::Key_Up);
    actPromoteVariation = Make("actPromoteVariation", tr("提升为主变"));
    actDeleteVariation = Make("actDeleteVariation", tr("删除变着"));
    actEditComment = Make("actEditComment", tr("编辑注释..."));
    FNagGroup = new QActionGroup(this);
    for (int nag = 0; nag < int(actNags.size()); ++nag) {
        const QString glyph = nag == 0 ? QString() : NagText(nag) + u' ';
        QAction* action = Make(nullptr, glyph + tr(kNagCaptions[nag]));
        action->setObjectName(QStringLiteral("actNag%1").arg(nag));
        action->setCheckable(true);
        FNagGroup->addAction(action);
        actNags[size_t(nag)] = action;
        connect(action, &QAction::triggered, this, [this, nag] { FGame.SetMoveNag(nag); });
    }

    menu.addActions({actEnterVariation, actLeaveVariation});
    menu.addSeparator();
    menu.addActions({actPromoteVariation, actDeleteVariation});
    menu.addSeparator();
    menu.addAction(actEditComment);
    QMenu* nags = menu.addMenu(tr("评注符号"));
    nags->setObjectName(QStringLiteral("mnuNags"));
    nags->addActions(FNagGroup->actions());

    connect(actEnterVariation, &QAction::triggered, &FGame, &TGameController::EnterVariation);
    connect(actLeaveVariation, &QAction::triggered, &FGame, &TGameController::LeaveVariation);
    connect(actPromoteVariation, &QAction::triggered, &FGame, &TGameController::PromoteVariation);
    connect(actDeleteVariation, &QAction::triggered, this,
            &TTreeActions::actDeleteVariationExecute);
    connect(actEditComment, &QAction::triggered, this, &TTreeActions::actEditCommentExecute);
    connect(&FGame, &TGameController::CommandsChanged, this, &TTreeActions::ShowCommands);
    connect(&FGame, &TGameController::CurrentNodeChanged, this, &TTreeActions::ShowCommands);
    ShowCommands();
}

void ShowKey(QAction& action, int key) {
    // Bound to the window alone, which never has the focus: the board's key handling triggers
    // the command, and other controls keep their keys.
    action.setShortcut(QKeySequence(key));
    action.setShortcutContext(Qt::WidgetShortcut);
}

QAction* TTreeActions::Make(const char* name, const QString& caption) {
    auto* action = new QAction(caption, this);
    if (name)
        action->setObjectName(QLatin1String(name));
    action->setToolTip(caption);
    action->setStatusTip(caption);
    FWindow.addAction(action);
    return action;
}

bool TTreeActions::HandleKey(int key) {
    QAction* action = key == Qt::Key_Down ? actEnterVariation
                      : key == Qt::Key_Up ? actLeaveVariation
                                          : nullptr;
    if (!action)
        return false;
    if (action->isEnabled())
        action->trigger();
    return true;
}

void TTreeActions::ShowCommands() {
    const TGameCommands c = FGame.Commands();
    actEnterVariation->setEnabled(c.EnterVariation);
    actLeaveVariation->setEnabled(c.LeaveVariation);
    actPromoteVariation->setEnabled(c.LeaveVariation);
    actDeleteVariation->setEnabled(c.LeaveVariation);
    const TMoveNode& node = *FGame.CurrentNode();
    FNagGroup->setEnabled(!node.IsRoot());
    actNags[size_t(MoveNagOf(node))]->setChecked(true);
}

void TTreeActions::actDeleteVariationExecute() {
    if (QMessageBox::question(&FWindow, MessageCaption(), tr("删除当前变着及其后续着法吗?")) !=
        QMessageBox::Yes)
        return;
    FGame.DeleteVariation();
}

void TTreeActions::actEditCommentExecute() {
    bool ok = false;
    const QString comment =
        QInputDialog::getMultiLineText(&FWindow, tr("编辑注释"), tr("注释:"),
                                       QString::fromStdString(FGame.CurrentNode()->Comment), &ok);
    if (ok)
        FGame.SetComment(comment.trimmed().toStdString());
}
