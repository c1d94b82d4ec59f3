#pragma once

#include "records/navigation.h"

#include <QDialog>
#include <optional>

class QSpinBox;

// "到某一步": asks for an entry of the history within a range.
class TfrmGotoMove : public QDialog {
    Q_OBJECT

public:
    TfrmGotoMove(const TGotoRange& range, int current, QWidget* parent = nullptr);

    int MoveId() const;
    // The entry chosen, or nothing when cancelled.
    static std::optional<int> Ask(const TGotoRange& range, int current, QWidget* parent);

private:
    QSpinBox* edtMoveId;
};
