#include "analysis/pvbest_model.h"

#include "analysis/pvgrid_model.h"

#include <algorithm>

int TPvBestModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FLines.size());
}

int TPvBestModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TPvBestModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == cxgcBestLine ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                              : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const size_t row = size_t(index.row());
    if (index.column() == cxgcBestNo)
        return QString::number(index.row() + 1);
    if (!FFilled[row])
        return QString();
    const TPvLine& line = FLines[row];
    switch (index.column()) {
    case cxgcBestDepth:
        return TPvGridModel::DepthText(line.Depth);
    case cxgcBestScore:
        return TPvGridModel::ScoreText(line.Score);
    case cxgcBestLine:
        return line.PvText;
    default:
        return {};
    }
}

QVariant TPvBestModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    const QString kCaptions[] = {tr("线路"), tr("层数"), tr("分数"), tr("主要变例")};
    return section >= 0 && section < ColumnCount ? kCaptions[section] : QString();
}

void TPvBestModel::SetLineCount(int count) {
    count = std::clamp(count, 1, kMaxLines);
    if (count == LineCount())
        return;
    beginResetModel();
    FLines.resize(size_t(count));
    FFilled.resize(size_t(count));
    endResetModel();
}

void TPvBestModel::AddLine(const TPvLine& line) {
    const int number = line.MultiPv > 0 ? line.MultiPv : 1;
    if (number > LineCount())
        return;
    FLines[size_t(number - 1)] = line;
    FFilled[size_t(number - 1)] = true;
    Q_EMIT dataChanged(index(number - 1, 0), index(number - 1, ColumnCount - 1));
}

void TPvBestModel::Clear() {
    beginResetModel();
    std::fill(FLines.begin(), FLines.end(), TPvLine());
    std::fill(FFilled.begin(), FFilled.end(), false);
    endResetModel();
}
