#pragma once

#include "game/clocktime.h"

#include <QDialog>
#include <array>
#include <optional>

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

    // Runs the dialog. On OK: the new remaining time of Red and Black, -1 for a side left
    // unchanged; nothing on Cancel.
    static std::optional<std::array<int, 2>> Execute(QWidget* parent, int redLeftTime,
                                                     int blackLeftTime);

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
