#include "analysis/pvgrid_model.h"

#include <algorithm>
#include <numeric>

namespace {

struct TColumnInfo {
    const char* Caption; // UTF-8; empty for the hidden columns
    int Width;           // design width; 0 for the hidden columns
    bool RightAligned;
};

constexpr TColumnInfo kColumns[TPvGridModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("TPvGridModel", "类型"), 40, false},
    {QT_TRANSLATE_NOOP("TPvGridModel", "层数"), 40, true},
    {QT_TRANSLATE_NOOP("TPvGridModel", "分数"), 60, true},
    {QT_TRANSLATE_NOOP("TPvGridModel", "时间"), 60, true},
    {QT_TRANSLATE_NOOP("TPvGridModel", "主要变例"), 300, false},
    {"", 0, false},
    {"", 0, false},
    {QT_TRANSLATE_NOOP("TPvGridModel", "线路"), 40, true},
};

} // namespace

TPvGridModel::TPvGridModel(QObject* parent) : QAbstractTableModel(parent) {
    FFlushTimer.setSingleShot(true);
    FFlushTimer.setInterval(0);
    connect(&FFlushTimer, &QTimer::timeout, this, &TPvGridModel::Flush);
}

QString TPvGridModel::TypeText(int state) {
    const QString kTexts[] = {
        QString(), tr("前台"), tr("后台"), tr("分析"), tr("前台"), tr("缓存"),
    };
    return state >= 0 && state < int(std::size(kTexts)) ? kTexts[state] : QString();
}

QString TPvGridModel::DepthText(int depth) {
    return depth == 64 ? QStringLiteral("0") : QString::number(depth);
}

QString TPvGridModel::ScoreText(const QString& score) {
    static const QString mate = QStringLiteral("mate ");
    return score.startsWith(mate) ? tr("杀 %1").arg(score.mid(mate.size())) : score;
}

int TPvGridModel::DesignWidth(int column) {
    return column >= 0 && column < ColumnCount ? kColumns[column].Width : 0;
}

int TPvGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FRows.size());
}

int TPvGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

const TPvGridRow& TPvGridModel::Row(int row) const {
    return FRows[FRows.size() - 1 - size_t(row)];
}

QString TPvGridModel::DisplayText(const TPvGridRow& row, int column) const {
    switch (column) {
    case cxgcType:
        return TypeText(row.Type);
    case cxgcDepth:
        return DepthText(row.Line.Depth);
    case cxgcScore:
        return ScoreText(row.Line.Score);
    case cxgcTime:
        return row.Line.Time;
    case cxgcPvLine:
        return row.Line.PvText;
    case cxgcUcciMoves:
        return row.Line.PvMoves;
    case cxgcFen:
        return row.Fen;
    case cxgcLineNo:
        return row.Line.MultiPv > 0 ? QString::number(row.Line.MultiPv) : QString();
    default:
        return {};
    }
}

QVariant TPvGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const TPvGridRow& row = Row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(row, index.column());
    case ValueRole:
        if (index.column() == cxgcType)
            return row.Type;
        if (index.column() == cxgcDepth)
            return row.Line.Depth;
        if (index.column() == cxgcLineNo)
            return row.Line.MultiPv;
        return DisplayText(row, index.column());
    case Qt::TextAlignmentRole:
        return kColumns[index.column()].RightAligned ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                     : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TPvGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return {};
    return tr(kColumns[section].Caption);
}

void TPvGridModel::AddLine(int type, const TPvLine& line, const QString& fen) {
    // Lines beyond the cap would be dropped at the flush anyway; trimmed now and then, so
    // that a flood between two flushes stays bounded too.
    if (FPending.size() >= size_t(2 * kMaxRows))
        FPending.erase(FPending.begin(), FPending.end() - kMaxRows);
    FPending.push_back({type, line, fen});
    if (!FFlushTimer.isActive())
        FFlushTimer.start();
}

void TPvGridModel::Flush() {
    FFlushTimer.stop();
    if (FPending.empty())
        return;
    const size_t adding = std::min(FPending.size(), size_t(kMaxRows));
    const auto first = FPending.end() - qsizetype(adding);
    // The oldest rows, at the bottom, make room first.
    const size_t keep = size_t(kMaxRows) - adding;
    if (FRows.size() > keep) {
        const int removing = int(FRows.size() - keep);
        beginRemoveRows({}, int(FRows.size()) - removing, int(FRows.size()) - 1);
        FRows.erase(FRows.begin(), FRows.begin() + removing);
        endRemoveRows();
    }
    beginInsertRows({}, 0, int(adding) - 1);
    FRows.insert(FRows.end(), std::make_move_iterator(first),
                 std::make_move_iterator(FPending.end()));
    endInsertRows();
    FPending.clear();
}

void TPvGridModel::Clear() {
    FFlushTimer.stop();
    FPending.clear();
    if (FRows.empty())
        return;
    beginResetModel();
    FRows.clear();
    endResetModel();
}

void TPvGridModel::SetLineNoShown(bool shown) {
    if (shown == FLineNoShown)
        return;
    FLineNoShown = shown;
    Q_EMIT LineNoShownChanged(shown);
}

QList<int> TPvGridModel::ShownColumns() const {
    QList<int> columns{cxgcType};
    if (FLineNoShown)
        columns.append(cxgcLineNo);
    columns.append({cxgcDepth, cxgcScore, cxgcTime, cxgcPvLine});
    return columns;
}

QString TPvGridModel::CopyText(const std::vector<int>& rows) const {
    const QList<int> columns = ShownColumns();
    QString text;
    const auto addLine = [&](auto cellText) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i > 0)
                text += u'\t';
            text += cellText(columns[i]);
        }
        text += u'\n';
    };
    addLine([](int column) { return tr(kColumns[column].Caption); });
    for (const int row : rows) {
        if (row >= 0 && row < rowCount())
            addLine([&](int column) { return DisplayText(Row(row), column); });
    }
    return text;
}

QString TPvGridModel::CopyAllText() const {
    std::vector<int> rows(static_cast<size_t>(rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    return CopyText(rows);
}
