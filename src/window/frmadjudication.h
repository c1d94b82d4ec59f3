#pragma once

#include "config/location_settings.h"

#include <QDialog>

class QGroupBox;
class QSpinBox;

// 游戏 → 规则 → 分数裁决: when an engine game ends early by the engines' scores. Shows the
// settings' thresholds and writes them back on OK.
class TfrmAdjudication : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAdjudication(const TLocationSettings& settings, QWidget* parent = nullptr);

    // Writes the thresholds as the dialog shows them, and nothing else, into `settings`.
    void ApplyTo(TLocationSettings& settings) const;

    // Runs the dialog; on OK writes the thresholds into `settings` and returns true.
    static bool Execute(QWidget* parent, TLocationSettings& settings);

private:
    QSpinBox* AddSpin(const char* name, TValueRange range, int value);

    QGroupBox* FResign = nullptr;
    QGroupBox* FDraw = nullptr;
    QSpinBox* FResignScore = nullptr;
    QSpinBox* FResignMoves = nullptr;
    QSpinBox* FDrawScore = nullptr;
    QSpinBox* FDrawMoves = nullptr;
    QSpinBox* FDrawFromMove = nullptr;
};
