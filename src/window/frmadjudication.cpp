#include "window/frmadjudication.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmAdjudication::TfrmAdjudication(const TLocationSettings& settings, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmAdjudication"));
    setWindowTitle(tr("分数裁决"));

    FResign = new QGroupBox(tr("一方分数一直很低时判负"));
    FResign->setObjectName(QStringLiteral("gbResign"));
    FResign->setCheckable(true);
    FResign->setChecked(settings.AdjudicateResign);
    FResignScore = AddSpin("seResignScore", kResignScoreRange, settings.ResignScore);
    FResignScore->setPrefix(QStringLiteral("-"));
    FResignMoves = AddSpin("seResignMoves", kResignMovesRange, settings.ResignMoves);
    auto* resign = new QFormLayout(FResign);
    resign->addRow(tr("分数不高于 (分)"), FResignScore);
    resign->addRow(tr("该方连续步数"), FResignMoves);

    FDraw = new QGroupBox(tr("双方分数一直接近零时判和"));
    FDraw->setObjectName(QStringLiteral("gbDraw"));
    FDraw->setCheckable(true);
    FDraw->setChecked(settings.AdjudicateDraw);
    FDrawScore = AddSpin("seDrawScore", kDrawScoreRange, settings.DrawScore);
    FDrawScore->setPrefix(QStringLiteral("±"));
    FDrawMoves = AddSpin("seDrawMoves", kDrawMovesRange, settings.DrawMoves);
    FDrawFromMove = AddSpin("seDrawFromMove", kDrawFromMoveRange, settings.DrawFromMove);
    auto* draw = new QFormLayout(FDraw);
    draw->addRow(tr("分数在此之内 (分)"), FDrawScore);
    draw->addRow(tr("双方各连续步数"), FDrawMoves);
    draw->addRow(tr("从第几回合起"), FDrawFromMove);

    auto* note = new QLabel(tr("只用于电脑对电脑 (自动演示)。分数以百分之一兵计。"));
    note->setObjectName(QStringLiteral("lblAdjudicationNote"));
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("btnOk"));
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FResign);
    layout->addWidget(FDraw);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

QSpinBox* TfrmAdjudication::AddSpin(const char* name, TValueRange range, int value) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QLatin1String(name));
    spin->setRange(range.Min, range.Max);
    spin->setValue(value);
    return spin;
}

void TfrmAdjudication::ApplyTo(TLocationSettings& settings) const {
    settings.AdjudicateResign = FResign->isChecked();
    settings.ResignScore = FResignScore->value();
    settings.ResignMoves = FResignMoves->value();
    settings.AdjudicateDraw = FDraw->isChecked();
    settings.DrawScore = FDrawScore->value();
    settings.DrawMoves = FDrawMoves->value();
    settings.DrawFromMove = FDrawFromMove->value();
}

bool TfrmAdjudication::Execute(QWidget* parent, TLocationSettings& settings) {
    TfrmAdjudication dialog(settings, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.ApplyTo(settings);
    return true;
}
