/*
 * Builds the link's menu and toolbar entries in the main window and keeps them in step with
 * TLinkControl. Make creates each action, Group makes the mutually exclusive ones exclusive,
 * BuildMenu and BuildToolbar place them, and Bind wires triggers to the control and the control's
 * signals back to ShowCommands, ShowSchemes and the status widgets. Restore and Save move the
 * scan, delay, move type and scheme choices to and from TLocationSettings. LoadConfigList reads
 * the schemes from the connection table and hands them to the control with the name to select. The
 * constructor's order matters: Bind and ShowCommands use menus that BuildMenu creates.
 */
#include "link/link_actions.h"

#include "config/location_settings.h"
#include "config/message_captions.h"
#include "game/main_menus.h"
#include "link/conn_table.h"
#include "link/frmviewconfig.h"
#include "link/link_control.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

TLinkActions::TLinkActions(QMainWindow& window, TMainMenus& mainActions, TLinkControl& control,
                           ILinkScreen& screen, QString linkConnection)
    : QObject(&window), FWindow(window), FMainActions(mainActions), FControl(control),
      FScreen(screen), FLinkConnection(std::move(linkConnection)) {
    actConnectRedFirst = Make("actConnectRedFirst", tr("轮到红方走棋"));
    actConnectBlackFirst = Make("actConnectBlackFirst", tr("轮到黑方走棋"));
    actDisconnect = Make("actDisconnect", tr("断开"));
    actAutoMode = Make("actAutoMode", tr("自动模式"), true);
    actManualMode = Make("actManualMode", tr("人机模式"), true);
    // Exclusive group: checking auto below leaves manual unchecked.
    Group({actAutoMode, actManualMode});
    actAutoMode->setChecked(true);
    dxbbtnAutoRefresh = Make("dxbbtnAutoRefresh", tr("自动刷新"), true);
    dxbbtnAutoRefresh->setChecked(true);
    actSyncBoard = Make("actSyncBoard", tr("同步棋盘"));
    // Indices 0 to 3 and 0 to 2 need at least that many captions in each list.
    for (int i = 0; i < 4; ++i) {
        // Object names carry the index, e.g. "dxbtnScanFrequen2".
        dxbtnScanFrequen[i] = Make(QStringLiteral("dxbtnScanFrequen%1").arg(i).toLatin1(),
                                   TLinkControl::ScanCaptions()[i], true);
        dxbbtnMoveDelay[i] = Make(QStringLiteral("dxbbtnMoveDelay%1").arg(i).toLatin1(),
                                  TLinkControl::DelayCaptions()[i], true);
    }
    for (int i = 0; i < 3; ++i)
        dxbtnMoveType[i] = Make(QStringLiteral("dxbtnMoveType%1").arg(i).toLatin1(),
                                TLinkControl::MoveTypeCaptions()[i], true);
    Group({dxbtnScanFrequen.begin(), dxbtnScanFrequen.end()});
    Group({dxbbtnMoveDelay.begin(), dxbbtnMoveDelay.end()});
    Group({dxbtnMoveType.begin(), dxbtnMoveType.end()});
    // setChecked emits toggled, not triggered, so these initial checks do not call the control
    // back.
    dxbtnScanFrequen[FControl.ScanChoice()]->setChecked(true);
    dxbbtnMoveDelay[FControl.DelayChoice()]->setChecked(true);
    dxbtnMoveType[FControl.MoveType()]->setChecked(true);
    actConnectManage = Make("actConnectManage", tr("方案管理"));
    dxBarAutoButton = Make("dxBarAutoButton", tr("自动打擂"), true);
    // No parent yet: insertWidget in BuildToolbar reparents it to the toolbar.
    dxbbtnConnDesc = new QLabel(FControl.ConnDesc());
    dxbbtnConnDesc->setObjectName(QStringLiteral("dxbbtnConnDesc"));
    dxbbtnConnDesc->setMargin(4);

    BuildMenu(window);
    BuildToolbar(mainActions);
    Bind();
    ShowCommands();
    ShowSchemes();
}

QAction* TLinkActions::Make(const char* name, const QString& caption, bool checkable) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    // Added to the window as well, so shortcuts work even when no menu is open.
    FWindow.addAction(action);
    return action;
}

QActionGroup* TLinkActions::Group(const QList<QAction*>& actions) {
    auto* group = new QActionGroup(this);
    for (QAction* action : actions)
        group->addAction(action);
    return group;
}

void TLinkActions::BuildMenu(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();
    ConnectMenu = new QMenu(tr("连线(&C)"), &window);
    ConnectMenu->setObjectName(QStringLiteral("mnuConnect"));
    // Before "帮助(&H)", the last menu.
    QAction* help = bar->actions().isEmpty() ? nullptr : bar->actions().last();
    bar->insertMenu(help, ConnectMenu);

    dxbsiConnectTo = ConnectMenu->addMenu(tr("连接"));
    dxbsiConnectTo->setObjectName(QStringLiteral("dxbsiConnectTo"));
    dxbsiConnectTo->menuAction()->setObjectName(QStringLiteral("actConnectTo"));
    dxbsiConnectTo->addActions({actConnectRedFirst, actConnectBlackFirst});
    ConnectMenu->addAction(actDisconnect);
    ConnectMenu->addSeparator();
    ConnectMenu->addActions({actAutoMode, actManualMode, dxbbtnAutoRefresh, actSyncBoard});
    ConnectMenu->addSeparator();
    QMenu* scan = ConnectMenu->addMenu(tr("扫描频率"));
    for (QAction* action : dxbtnScanFrequen)
        scan->addAction(action);
    QMenu* delay = ConnectMenu->addMenu(tr("走子延时"));
    for (QAction* action : dxbbtnMoveDelay)
        delay->addAction(action);
    dxbsiSelectConfig = ConnectMenu->addMenu(tr("方案选择"));
    dxbsiSelectConfig->setObjectName(QStringLiteral("dxbsiSelectConfig"));
    QMenu* type = ConnectMenu->addMenu(tr("走子方式"));
    for (QAction* action : dxbtnMoveType)
        type->addAction(action);
    ConnectMenu->addSeparator();
    ConnectMenu->addActions({actConnectManage, dxBarAutoButton});
}

void TLinkActions::BuildToolbar(TMainMenus& mainActions) {
    QToolBar* bar = mainActions.ConnectToolbar;
    // The link's items come first; what others put on the bar follows them.
    QAction* before = bar->actions().isEmpty() ? nullptr : bar->actions().first();
    bar->insertAction(before, dxbsiConnectTo->menuAction());
    if (auto* button =
            qobject_cast<QToolButton*>(bar->widgetForAction(dxbsiConnectTo->menuAction())))
        button->setPopupMode(QToolButton::InstantPopup);
    bar->insertActions(
        before, {actDisconnect, actAutoMode, actManualMode, dxbbtnAutoRefresh, actSyncBoard});
    bar->insertWidget(before, dxbbtnConnDesc);
    bar->insertAction(before, dxBarAutoButton);
}

void TLinkActions::Bind() {
    TLinkControl* control = &FControl;
    connect(actConnectRedFirst, &QAction::triggered, control,
            [control] { control->ConnectToWindow(0); });
    connect(actConnectBlackFirst, &QAction::triggered, control,
            [control] { control->ConnectToWindow(1); });
    connect(actDisconnect, &QAction::triggered, control, &TLinkControl::actDisconnectExecute);
    connect(actAutoMode, &QAction::triggered, control, [control] { control->SetAutoMode(true); });
    connect(actManualMode, &QAction::triggered, control,
            [control] { control->SetAutoMode(false); });
    // Bound to toggled, so a setChecked call reaches the control as well as a click.
    connect(dxbbtnAutoRefresh, &QAction::toggled, control, &TLinkControl::SetAutoRefresh);
    connect(actSyncBoard, &QAction::triggered, control, &TLinkControl::actSyncBoardExecute);
    for (int i = 0; i < 4; ++i) {
        connect(dxbtnScanFrequen[i], &QAction::triggered, control,
                [control, i] { control->SetScanChoice(i); });
        connect(dxbbtnMoveDelay[i], &QAction::triggered, control,
                [control, i] { control->SetDelayChoice(i); });
    }
    for (int i = 0; i < 3; ++i)
        connect(dxbtnMoveType[i], &QAction::triggered, control,
                [control, i] { control->SetMoveType(i); });
    connect(actConnectManage, &QAction::triggered, this, &TLinkActions::actConnectManageExecute);
    // Bound to toggled: the control and AutoArenaChanged follow programmatic checks too.
    connect(dxBarAutoButton, &QAction::toggled, this, [this](bool on) {
        FControl.SetAutoArena(on);
        Q_EMIT AutoArenaChanged(on);
    });
    connect(control, &TLinkControl::CommandsChanged, this, &TLinkActions::ShowCommands);
    connect(control, &TLinkControl::DescriptionChanged, dxbbtnConnDesc, &QLabel::setText);
    connect(control, &TLinkControl::SchemesChanged, this, &TLinkActions::ShowSchemes);
    // Shown from the event loop: a box opened inside the link's scan would hold the scan.
    connect(control, &TLinkControl::ErrorRaised, this, &TLinkActions::ShowError,
            Qt::QueuedConnection);
    connect(control, &TLinkControl::NoticeChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            FWindow.statusBar()->clearMessage();
        else
            FWindow.statusBar()->showMessage(text);
    });
    // setChecked on actReverseBoard emits toggled but not triggered.
    connect(control, &TLinkControl::OrientationWanted, FMainActions.actReverseBoard,
            &QAction::setChecked);
    // Refreshed each time the menu opens, so enabled states are current when shown.
    connect(ConnectMenu, &QMenu::aboutToShow, this, &TLinkActions::ShowCommands);
}

void TLinkActions::ShowCommands() {
    const TLinkCommands c = FControl.Commands();
    actConnectRedFirst->setEnabled(c.Connect);
    actConnectBlackFirst->setEnabled(c.Connect);
    dxbsiConnectTo->menuAction()->setEnabled(c.Connect);
    actDisconnect->setEnabled(c.Disconnect);
    FMainActions.actFileNew->setEnabled(c.FileNew);
    actSyncBoard->setEnabled(c.SyncBoard);
    actConnectManage->setEnabled(c.Schemes);
    dxbsiSelectConfig->menuAction()->setEnabled(c.Schemes);
    // Both are set explicitly from IsAutoMode rather than relying on the group.
    actAutoMode->setChecked(FControl.IsAutoMode());
    actManualMode->setChecked(!FControl.IsAutoMode());
}

void TLinkActions::ShowSchemes() {
    const QList<TSchemeList::TEntry>& entries = FControl.Schemes().Entries();
    const int checked = FControl.CheckedScheme();
    QStringList captions;
    for (const TSchemeList::TEntry& entry : entries)
        captions << entry.Caption;
    QStringList shown;
    for (const QAction* entry : dxbsiSelectConfig->actions())
        shown << entry->text();
    // A click only moves the check: the clicked entry is still emitting its signal.
    if (shown != captions) {
        // QMenu::clear deletes the entries the menu created, and the old group goes with them
        // before the entries are rebuilt.
        delete FSchemeGroup;
        dxbsiSelectConfig->clear();
        FSchemeGroup = new QActionGroup(this);
        for (int i = 0; i < captions.size(); ++i) {
            QAction* entry = dxbsiSelectConfig->addAction(captions[i]);
            entry->setCheckable(true);
            FSchemeGroup->addAction(entry);
            // Entry i reports its index; the control is the context, so the connection ends if it
            // is destroyed.
            connect(entry, &QAction::triggered, &FControl,
                    [this, i] { FControl.dxbliConfigsClick(i); });
        }
    }
    const QList<QAction*> shownEntries = dxbsiSelectConfig->actions();
    for (int i = 0; i < shownEntries.size(); ++i)
        shownEntries[i]->setChecked(i == checked);
}

void TLinkActions::LoadConfigList(const QString& name) {
    TConnTable table(FLinkConnection);
    const std::optional<QList<TConnConfig>> schemes = table.ReadAll();
    // On a failed read the error is shown and an empty list is still handed over with the name.
    if (!schemes)
        ShowError(table.LastError());
    FControl.LoadConfigList(schemes.value_or(QList<TConnConfig>()), name);
}

void TLinkActions::Restore(const TLocationSettings& location, bool autoArena) {
    // Stored values are clamped: a scan frequency of 7 triggers entry 3. trigger() both checks the
    // entry and calls the control.
    dxbtnScanFrequen[std::clamp(location.LinkScanFrequency, 0, 3)]->trigger();
    dxbbtnMoveDelay[std::clamp(location.LinkMoveDelay, 0, 3)]->trigger();
    dxbtnMoveType[std::clamp(location.LinkMoveType, 0, 2)]->trigger();
    // toggled fires only on a change, so the explicit call keeps the control in step when the
    // state was already autoArena.
    dxBarAutoButton->setChecked(autoArena);
    FControl.SetAutoArena(autoArena);
    LoadConfigList(location.LinkScheme.trimmed());
}

void TLinkActions::Save(TLocationSettings& location) const {
    location.LinkScanFrequency = FControl.ScanChoice();
    location.LinkMoveDelay = FControl.DelayChoice();
    location.LinkMoveType = FControl.MoveType();
    location.LinkScheme = FControl.SchemeName().trimmed();
}

void TLinkActions::actConnectManageExecute() {
    // Marked open around the modal manager, then the list is reloaded because schemes may have
    // been added, edited or deleted.
    FControl.SetSchemesOpen(true);
    TfrmViewConfig::Execute(&FWindow, FLinkConnection, FScreen, FControl.SchemeName());
    FControl.SetSchemesOpen(false);
    LoadConfigList(FControl.SchemeName());
}

void TLinkActions::ShowError(const QString& message) {
    QMessageBox::critical(&FWindow, MessageCaption(), message);
}
