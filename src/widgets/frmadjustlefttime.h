#pragma once

#include "widgets/clocktime.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;
class QSpinBox;

// The "调整剩余时间" dialog: a thin view over TAdjustLeftTime.
class TfrmAdjustLeftTime : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAdjustLeftTime(QWidget* parent = nullptr);

    // Shows both remaining times, both boxes unchecked.
    void Load(int redLeftTime, int blackLeftTime);
    const TAdjustLeftTime& Values() const { return FValues; }

    // Runs the dialog; on OK each checked side's time is written back and true is returned.
    static bool Execute(QWidget* parent, int& redLeftTime, int& blackLeftTime);

private:
    struct TSideEditors {
        QCheckBox* Check = nullptr;
        std::array<QSpinBox*, 3> Parts{};
    };

    void ReadEditors();
    void ShowValues();

    TAdjustLeftTime FValues;
    std::array<TSideEditors, 2> FEditors;
    QPushButton* FOkButton = nullptr;
};
