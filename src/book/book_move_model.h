#pragma once

#include "book/book_move.h"
#include "position/tcc_position.h"

#include <QAbstractTableModel>
#include <vector>

// The rows of the book panel: one per book row of the last lookup, enabled rows first, each
// group by score, highest first. Read-only for the view; the panel writes edited numbers. A
// row's move text is made when it is first shown, on the board the rows belong to.
class TBookMoveModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        cxgcBookMoveChStr,
        cxgcBookMoveScore,
        cxgcBookMoveWin,
        cxgcBookMoveDraw,
        cxgcBookMoveLost,
        cxgcBookMoveFlag,
        cxgcBookMoveFen,
        cxgcBookMove,
        cxgcBookRealMove,
        cxgcBookMoveEnable,
        ColumnCount
    };
    // The colour of the grid's background and cells, RGB(181, 223, 214), painted by the view.
    static constexpr unsigned kColour = 0xB5DFD6;

    using QAbstractTableModel::QAbstractTableModel;

    // Whether the user sees the column.
    static bool IsShown(int column);
    // The width a shown column takes at the panel's design width.
    static int DesignWidth(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // FillBookGrid: the grid shows these rows of position, sorted.
    void SetRows(const std::vector<TBookMoveEntry>& rows, const TccPosition& position);
    void Clear();
    const TBookMoveEntry& Row(int row) const { return FRows[size_t(row)]; }
    // The Chinese text of a row's move.
    QString MoveText(int row) const;
    // Writes edited numbers into a row; it moves to its place in the order.
    void SetNumbers(int row, const TBookMoveStruct& record);

private:
    void Sort();

    std::vector<TBookMoveEntry> FRows;
    mutable std::vector<QString> FTexts; // by row; empty until shown
    mutable TccPosition FBoard;
};
