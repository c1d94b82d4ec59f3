#pragma once

#include <QTableView>

// The book panel's grid: read-only, whole rows, a row indicator, the hidden columns of the
// model hidden, and the shown columns sharing the panel's width in their design proportions.
class TBookMoveView : public QTableView {
    Q_OBJECT

public:
    explicit TBookMoveView(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    // Wide enough for the shown columns at their design widths.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitColumns();
};
