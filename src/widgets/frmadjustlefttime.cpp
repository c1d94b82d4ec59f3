/*
 * Builds a two-row grid, one row per side, each with a check box and hour, minute and second spin
 * boxes, and keeps it in step with a TAdjustLeftTime model. Every edit goes through ReadEditors,
 * which copies all the widgets into the model. ShowValues then writes the model back, enables a
 * side's spin boxes only while its box is checked, and enables OK by the model's CanAccept.
 * Execute wraps the whole round trip in one modal run.
 */
#include "widgets/frmadjustlefttime.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmAdjustLeftTime::TfrmAdjustLeftTime(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("调整剩余时间"));
    auto* grid = new QGridLayout;
    const std::array<QString, 2> checkTexts{tr("调整红方剩余时间为"), tr("调整黑方剩余时间为")};
    const std::array<QString, 3> units{tr("时"), tr("分"), tr("秒")};
    const std::array<int, 3> maxima{TAdjustLeftTime::kMaxHours, 59, 59};
    for (int side = 0; side < 2; ++side) {
        TSideEditors& editors = FEditors[side];
        editors.Check = new QCheckBox(checkTexts[side]);
        editors.Check->setObjectName(side == 0 ? QStringLiteral("cbRed")
                                               : QStringLiteral("cbBlack"));
        grid->addWidget(editors.Check, side, 0);
        for (int part = 0; part < 3; ++part) {
            auto* spin = new QSpinBox;
            spin->setRange(0, maxima[part]);
            spin->setObjectName(
                QStringLiteral("se%1%2").arg(side == 0 ? "Red" : "Black").arg(part));
            editors.Parts[part] = spin;
            // The check box sits in column 0, the spin boxes in columns 1, 3 and 5, and their unit
            // labels in 2, 4 and 6.
            grid->addWidget(spin, side, 1 + part * 2);
            grid->addWidget(new QLabel(units[part]), side, 2 + part * 2);
            connect(spin, &QSpinBox::valueChanged, this, &TfrmAdjustLeftTime::ReadEditors);
        }
        connect(editors.Check, &QCheckBox::toggled, this, &TfrmAdjustLeftTime::ReadEditors);
    }
    auto* buttons = new QDialogButtonBox;
    FOkButton = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    FOkButton->setObjectName(QStringLiteral("btnOk"));
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // This runs once here so that the spin boxes' enabled state and the OK button match the model
    // before any Load.
    ShowValues();
}

void TfrmAdjustLeftTime::Load(int redLeftTime, int blackLeftTime) {
    FValues.Load(redLeftTime, blackLeftTime);
    ShowValues();
}

// Both sides are read whole, not just the widget that changed, so the model always holds what the
// widgets show.
void TfrmAdjustLeftTime::ReadEditors() {
    for (int side = 0; side < 2; ++side) {
        TAdjustLeftTime::TSide& values = FValues.Side(side);
        const TSideEditors& editors = FEditors[side];
        values.Checked = editors.Check->isChecked();
        values.Hours = editors.Parts[0]->value();
        values.Minutes = editors.Parts[1]->value();
        values.Seconds = editors.Parts[2]->value();
    }
    ShowValues();
}

void TfrmAdjustLeftTime::ShowValues() {
    for (int side = 0; side < 2; ++side) {
        const TAdjustLeftTime::TSide& values = FValues.Side(side);
        const TSideEditors& editors = FEditors[side];
        const std::array<int, 3> parts{values.Hours, values.Minutes, values.Seconds};
        // The blockers stop setChecked and setValue from calling ReadEditors again while the model
        // is being shown.
        const QSignalBlocker blockCheck(editors.Check);
        editors.Check->setChecked(values.Checked);
        for (int part = 0; part < 3; ++part) {
            const QSignalBlocker blockSpin(editors.Parts[part]);
            editors.Parts[part]->setValue(parts[part]);
            editors.Parts[part]->setEnabled(values.Checked);
        }
    }
    FOkButton->setEnabled(FValues.CanAccept());
}

std::optional<std::array<int, 2>> TfrmAdjustLeftTime::Execute(QWidget* parent, int redLeftTime,
                                                              int blackLeftTime) {
    TfrmAdjustLeftTime dialog(parent);
    dialog.Load(redLeftTime, blackLeftTime);
    // CanAccept is asked again after exec, so an accepted dialog whose model cannot accept still
    // returns nothing.
    if (dialog.exec() != QDialog::Accepted || !dialog.Values().CanAccept()) {
        return std::nullopt;
    }
    return std::array<int, 2>{dialog.Values().Result(0), dialog.Values().Result(1)};
}
