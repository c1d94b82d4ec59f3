#include "book/frmeditbookmove.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmEditBookMove::TfrmEditBookMove(const TBookMoveStruct& record, bool adding, QWidget* parent)
    : QDialog(parent), FRecord(record) {
    setObjectName(QStringLiteral("frmEditBookMove"));
    setWindowTitle(adding ? tr("增加开局库着发") : tr("修改开局库着法"));
    setModal(true);

    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    lblMoveChStr = new QLabel(record.MoveText);
    lblMoveChStr->setObjectName(QStringLiteral("lblMoveChStr"));
    lblMoveChStr->setStyleSheet(QStringLiteral("color: blue"));
    form->addRow(lblMoveChStr);
    edtWin = Spin("edtWin", record.Win);
    edtDraw = Spin("edtDraw", record.Draw);
    edtLost = Spin("edtLost", record.Lost);
    edtScore = Spin("edtScore", record.Score);
    form->addRow(tr("胜局数"), edtWin);
    form->addRow(tr("和局数"), edtDraw);
    form->addRow(tr("负局数"), edtLost);
    form->addRow(tr("分  数"), edtScore);
    cbEnable = new QCheckBox(tr("允  许      "));
    cbEnable->setObjectName(QStringLiteral("cbEnable"));
    cbEnable->setLayoutDirection(Qt::RightToLeft);
    cbEnable->setChecked(record.Enable != 0);
    form->addRow(cbEnable);

    auto* tabs = new QTabWidget;
    tabs->addTab(page, tr("开局库着法"));

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize); // fixed border
}

QSpinBox* TfrmEditBookMove::Spin(const char* name, int value) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QLatin1String(name));
    spin->setRange(0, kBookNumberMax);
    spin->setValue(value);
    return spin;
}

void TfrmEditBookMove::accept() {
    FRecord.Win = edtWin->value();
    FRecord.Draw = edtDraw->value();
    FRecord.Lost = edtLost->value();
    FRecord.Score = edtScore->value();
    FRecord.Enable = cbEnable->isChecked() ? 1 : 0;
    QDialog::accept();
}

bool TfrmEditBookMove::Edit(TBookMoveStruct& record, bool adding, QWidget* parent) {
    TfrmEditBookMove dialog(record, adding, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    record = dialog.Record();
    return true;
}
