#include "analysis/pvgrid_view.h"

#include "analysis/pvgrid_model.h"

#include <QHeaderView>
#include <QPalette>
#include <algorithm>

TPvGridView::TPvGridView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("cxgvPvLines"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setWordWrap(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(12); // the row indicator
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(QRgb(TPvGridModel::kColour)));
    setPalette(colours);
}

void TPvGridView::SetGridModel(TPvGridModel* model) {
    FModel = model;
    setModel(model);
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { MeasureRows(first, last); });
    connect(model, &TPvGridModel::LineNoShownChanged, this, &TPvGridView::ShowColumns);
    ShowColumns();
}

int TPvGridView::FocusedRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TPvGridView::ShowColumns() {
    const QList<int> shown = FModel->ShownColumns();
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < TPvGridModel::ColumnCount; ++column)
        setColumnHidden(column, !shown.contains(column));
    // The line number sits beside the type; the model's columns keep their indexes.
    for (int visual = 0; visual < shown.size(); ++visual)
        header->moveSection(header->visualIndex(shown[visual]), visual);
    FitColumns();
}

void TPvGridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    FitColumns();
}

void TPvGridView::FitColumns() {
    if (!FModel)
        return;
    int fixed = 0;
    for (const int column : FModel->ShownColumns()) {
        if (column == TPvGridModel::cxgcPvLine)
            continue;
        // The designed width, or the caption's where that is wider (English captions are).
        const QString caption = FModel->headerData(column, Qt::Horizontal).toString();
        const int width =
            std::max(TPvGridModel::DesignWidth(column),
                     horizontalHeader()->fontMetrics().horizontalAdvance(caption) + 12);
        setColumnWidth(column, width);
        fixed += width;
    }
    const int pvWidth = std::max(TPvGridModel::DesignWidth(TPvGridModel::cxgcPvLine),
                                 viewport()->width() - fixed);
    setColumnWidth(TPvGridModel::cxgcPvLine, pvWidth);
    if (pvWidth != FMeasuredWidth) {
        FMeasuredWidth = pvWidth;
        if (FModel->rowCount() > 0)
            MeasureRows(0, FModel->rowCount() - 1);
    }
}

void TPvGridView::MeasureRows(int first, int last) {
    for (int row = first; row <= last; ++row)
        resizeRowToContents(row);
}
