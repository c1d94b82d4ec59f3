#include "book/book_move_view.h"

#include "book/book_move_model.h"

#include <QHeaderView>
#include <QPalette>
#include <algorithm>

TBookMoveView::TBookMoveView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("cxgvBookMove"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(12); // the row indicator
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(QRgb(TBookMoveModel::kColour)));
    setPalette(colours);
}

void TBookMoveView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    for (int column = 0; column < TBookMoveModel::ColumnCount; ++column)
        setColumnHidden(column, !TBookMoveModel::IsShown(column));
    FitColumns();
}

QSize TBookMoveView::sizeHint() const {
    int width = 2 * frameWidth() + verticalHeader()->width();
    for (int column = 0; column < TBookMoveModel::ColumnCount; ++column)
        width += TBookMoveModel::DesignWidth(column);
    return {width, QTableView::sizeHint().height()};
}

void TBookMoveView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    FitColumns();
}

void TBookMoveView::FitColumns() {
    int total = 0;
    for (int column = 0; column < TBookMoveModel::ColumnCount; ++column)
        total += TBookMoveModel::DesignWidth(column);
    const int available = viewport()->width();
    if (total == 0 || available <= 0)
        return;
    int used = 0, last = -1;
    for (int column = 0; column < TBookMoveModel::ColumnCount; ++column) {
        const int design = TBookMoveModel::DesignWidth(column);
        if (design == 0)
            continue;
        int width = design * available / total;
        if (column == TBookMoveModel::cxgcBookMoveChStr)
            width = std::max(width, design); // the move text keeps its minimum width
        // Never narrower than its caption, in either language; the grid scrolls instead.
        const QString caption = model() ? model()->headerData(column, Qt::Horizontal).toString()
                                        : QString();
        width = std::max(width, horizontalHeader()->fontMetrics().horizontalAdvance(caption) + 12);
        setColumnWidth(column, width);
        used += width;
        last = column;
    }
    // The rounding remainder goes to the last shown column, so the row fills the panel.
    if (last >= 0)
        setColumnWidth(last, columnWidth(last) + available - used);
}
