#pragma once

#include "book/book_move.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QSpinBox;

// The dialog that edits the numbers of one book row, or of a move being added. It works on a
// copy; OK writes the four numbers and the enable switch back.
class TfrmEditBookMove : public QDialog {
    Q_OBJECT

public:
    TfrmEditBookMove(const TBookMoveStruct& record, bool adding, QWidget* parent = nullptr);

    // Shows the dialog modally; true, with record updated, when closed with OK.
    static bool Edit(TBookMoveStruct& record, bool adding, QWidget* parent = nullptr);

    const TBookMoveStruct& Record() const { return FRecord; }
    void accept() override;

private:
    QSpinBox* Spin(const char* name, int value);

    TBookMoveStruct FRecord;
    QLabel* lblMoveChStr = nullptr;
    QSpinBox* edtWin = nullptr;
    QSpinBox* edtDraw = nullptr;
    QSpinBox* edtLost = nullptr;
    QSpinBox* edtScore = nullptr;
    QCheckBox* cbEnable = nullptr;
};
