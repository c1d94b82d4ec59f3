#pragma once

#include "analysis/pvlines.h"

#include <QAbstractTableModel>
#include <vector>

// The compact view above the thinking grid: the newest line of each line number the engine
// reports (1 to the number asked for), with its depth, its score from Red's side and the line
// in Chinese notation.
class TPvBestModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { cxgcBestNo, cxgcBestDepth, cxgcBestScore, cxgcBestLine, ColumnCount };
    static constexpr int kMaxLines = 5;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The number of lines asked for, 1 to kMaxLines: one row each.
    void SetLineCount(int count);
    int LineCount() const { return int(FLines.size()); }
    // A new line replaces the row of its number; a line without a number is line 1, and a
    // number beyond the rows is ignored.
    void AddLine(const TPvLine& line);
    // Empties every row (the grid was emptied).
    void Clear();
    // The line shown for a number (1-based); Depth 0 and empty texts when none came yet.
    const TPvLine& Line(int number) const { return FLines[size_t(number - 1)]; }

private:
    std::vector<TPvLine> FLines{1};
    std::vector<bool> FFilled = std::vector<bool>(1);
};
