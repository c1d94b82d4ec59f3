#include "records/frmgotomove.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmGotoMove::TfrmGotoMove(const TGotoRange& range, int current, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmGotoMove"));
    setWindowTitle(tr("到某一步(%1-%2)").arg(range.Lowest).arg(range.Highest));
    edtMoveId = new QSpinBox(this);
    edtMoveId->setObjectName(QStringLiteral("edtMoveId"));
    edtMoveId->setRange(range.Lowest, range.Highest);
    edtMoveId->setValue(current);
    auto* form = new QFormLayout;
    form->addRow(tr("第几步"), edtMoveId);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancle"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

int TfrmGotoMove::MoveId() const {
    return edtMoveId->value();
}

std::optional<int> TfrmGotoMove::Ask(const TGotoRange& range, int current, QWidget* parent) {
    TfrmGotoMove dialog(range, current, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.MoveId();
}
