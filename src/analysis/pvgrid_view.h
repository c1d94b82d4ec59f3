#pragma once

#include <QTableView>

class TPvGridModel;

// The thinking grid's table: read-only, whole rows, a row indicator, the model's hidden columns
// hidden, the PV column taking the rest of the width, rows as high as their PV text. Only rows
// that arrive are measured, so that a fast engine does not re-measure the whole grid.
class TPvGridView : public QTableView {
    Q_OBJECT

public:
    explicit TPvGridView(QWidget* parent = nullptr);
    void SetGridModel(TPvGridModel* model);
    // The focused row, or -1.
    int FocusedRow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowColumns();
    void FitColumns();
    void MeasureRows(int first, int last);

    TPvGridModel* FModel = nullptr;
    int FMeasuredWidth = -1;
};
