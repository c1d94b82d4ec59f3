/*
 * Scheme manager dialog: a list of stored schemes, a mini board, and buttons to add, delete, edit
 * and test the focused scheme. TSchemeManager holds the rows and the focused index. The dialog
 * rebuilds the list from Rows() and selects Focused() with the list's signals blocked, so only
 * user clicks reach SetFocused. Adding and editing open TfrmEditConfig on a copy of a record and
 * hand it to the manager only on OK. TestingChanged reports the test state, and ShowTesting swaps
 * which of the two test buttons is enabled.
 */
#include "link/frmviewconfig.h"

#include "config/message_captions.h"
#include "link/frmeditconfig.h"
#include "widgets/mini_board.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int top) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Every button shares one column at x 188, 72 wide; only top differs.
    button->setGeometry(188, top, 72, 25);
    return button;
}

} // namespace

TfrmViewConfig::TfrmViewConfig(const QString& linkConnection, ILinkScreen& screen,
                               const QString& focusName, QWidget* parent)
    : QDialog(parent), FManager(linkConnection, screen), FLinkConnection(linkConnection),
      FScreen(screen) {
    setObjectName(QStringLiteral("frmViewConfig"));
    setWindowTitle(tr("连接方案管理"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(263, 308);

    cxtlConfig = new QTreeWidget(this);
    cxtlConfig->setObjectName(QStringLiteral("cxtlConfig"));
    cxtlConfig->setGeometry(3, 3, 257, 100);
    cxtlConfig->setRootIsDecorated(false);
    cxtlConfig->setHeaderLabels({tr("方案名称"), tr("窗口标题关键字")});
    cxtlConfig->header()->setStretchLastSection(true);
    MiniBoard = new TMiniBoard(this);
    MiniBoard->move(3, 106);
    MiniBoard->LoadImages();
    btnAdd = MakeButton(this, "btnAdd", tr("增加(&A)"), 110);
    btnDelete = MakeButton(this, "btnDelete", tr("删除(&D)"), 140);
    btnEdit = MakeButton(this, "btnEdit", tr("修改(&E)"), 170);
    btnConnect = MakeButton(this, "btnConnect", tr("连接测试(&C)"), 210);
    btnDisconnect = MakeButton(this, "btnDisconnect", tr("结束测试(&D)"), 240);
    btnQuit = MakeButton(this, "btnQuit", tr("退出(&X)"), 278);
    // Enabled only once TestingChanged reports a running test.
    btnDisconnect->setEnabled(false);

    connect(btnAdd, &QPushButton::clicked, this, &TfrmViewConfig::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmViewConfig::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmViewConfig::btnDeleteClick);
    connect(btnQuit, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnConnect, &QPushButton::clicked, this, &TfrmViewConfig::btnConnectClick);
    connect(btnDisconnect, &QPushButton::clicked, &FManager, &TSchemeManager::EndTest);
    connect(&FManager, &TSchemeManager::CodesRead, MiniBoard, &TMiniBoard::SetCodes);
    connect(&FManager, &TSchemeManager::TestingChanged, this, &TfrmViewConfig::ShowTesting);
    connect(cxtlConfig, &QTreeWidget::currentItemChanged, this, [this] {
        // With no current item indexOfTopLevelItem gives -1, the value the button handlers treat
        // as nothing focused.
        FManager.SetFocused(cxtlConfig->indexOfTopLevelItem(cxtlConfig->currentItem()));
    });

    // A failed load is reported, but the dialog still opens with whatever rows the manager holds.
    if (!FManager.Load())
        ShowError(FManager.LastError());
    FillList();
    FManager.FocusName(focusName);
    ShowFocused();
}

void TfrmViewConfig::Execute(QWidget* parent, const QString& linkConnection, ILinkScreen& screen,
                             const QString& focusName) {
    TfrmViewConfig dialog(linkConnection, screen, focusName, parent);
    // Centres on the parent: a parent centred at (500, 400) and rect().center() (131, 153) move
    // the dialog to (369, 247).
    if (parent)
        dialog.move(parent->geometry().center() - dialog.rect().center());
    dialog.exec();
}

void TfrmViewConfig::FillList() {
    // Blocked so that clearing and refilling do not report focus changes to the manager.
    const QSignalBlocker blocker(cxtlConfig);
    cxtlConfig->clear();
    for (const TConnConfig& row : FManager.Rows())
        cxtlConfig->addTopLevelItem(new QTreeWidgetItem({row.proj_name, row.title}));
}

void TfrmViewConfig::ShowFocused() {
    const QSignalBlocker blocker(cxtlConfig);
    // A negative Focused() finds no item and leaves nothing selected.
    cxtlConfig->setCurrentItem(cxtlConfig->topLevelItem(FManager.Focused()));
}

void TfrmViewConfig::btnAddClick() {
    TConnConfig record = FManager.NewRecord();
    // Cancel discards the new record; the manager sees it only through Added.
    if (!TfrmEditConfig::EditConfig(record, FLinkConnection, FScreen, pos(), this))
        return;
    FManager.Added(record);
    FillList();
    ShowFocused();
}

void TfrmViewConfig::btnEditClick() {
    if (FManager.Focused() < 0)
        return;
    // A copy, so a cancelled edit leaves the stored row untouched.
    TConnConfig record = FManager.Rows()[FManager.Focused()];
    if (!TfrmEditConfig::EditConfig(record, FLinkConnection, FScreen, pos(), this))
        return;
    FManager.Edited(record);
    // Only the focused row's texts change, so the list is not rebuilt.
    QTreeWidgetItem* item = cxtlConfig->topLevelItem(FManager.Focused());
    item->setText(0, record.proj_name);
    item->setText(1, record.title);
}

void TfrmViewConfig::btnDeleteClick() {
    if (FManager.Focused() < 0)
        return;
    if (QMessageBox::question(this, MessageCaption(), FManager.DeleteQuestion(),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!FManager.DeleteFocused())
        ShowError(FManager.LastError());
    // Rebuilt even after a failed delete, from whatever rows the manager now holds.
    FillList();
    ShowFocused();
}

void TfrmViewConfig::btnConnectClick() {
    // Returns when nothing is focused or the test started; only a failed start shows LastError.
    if (FManager.Focused() < 0 || FManager.StartTest())
        return;
    QMessageBox box(QMessageBox::NoIcon, MessageCaption(), FManager.LastError(), QMessageBox::Ok,
                    this);
    box.exec();
}

void TfrmViewConfig::ShowTesting(bool testing) {
    btnConnect->setEnabled(!testing);
    btnDisconnect->setEnabled(testing);
}

void TfrmViewConfig::ShowError(const QString& message) {
    QMessageBox::critical(this, MessageCaption(), message);
}
