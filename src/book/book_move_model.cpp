#include "book/book_move_model.h"

#include <algorithm>
#include <numeric>

namespace {

struct TColumnInfo {
    const char* Caption;
    int Width; // 0: hidden
    Qt::Alignment Alignment;
};

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

constexpr TColumnInfo kColumns[TBookMoveModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("TBookMoveModel", "开局库着法"), 81, kRight},
    {QT_TRANSLATE_NOOP("TBookMoveModel", "分数"), 65, kRight},
    {QT_TRANSLATE_NOOP("TBookMoveModel", "胜局数"), 63, kRight},
    {QT_TRANSLATE_NOOP("TBookMoveModel", "和局数"), 65, kRight},
    {QT_TRANSLATE_NOOP("TBookMoveModel", "负局数"), 63, kRight},
    {QT_TRANSLATE_NOOP("TBookMoveModel", "标志"), 0, kRight},
    {"Fen", 0, kLeft},
    {"Move", 0, kRight},
    {"", 0, kRight},
    {QT_TRANSLATE_NOOP("TBookMoveModel", "允许"), 50, kLeft},
};

// Enabled first (by the value, descending), then by score, descending; equal rows keep the
// order the book returned them in.
bool ComesBefore(const TBookMoveEntry& a, const TBookMoveEntry& b) {
    if (a.Enable != b.Enable)
        return a.Enable > b.Enable;
    return a.Score > b.Score;
}

} // namespace

bool TBookMoveModel::IsShown(int column) {
    return column >= 0 && column < ColumnCount && kColumns[column].Width > 0;
}

int TBookMoveModel::DesignWidth(int column) {
    return IsShown(column) ? kColumns[column].Width : 0;
}

int TBookMoveModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FRows.size());
}

int TBookMoveModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TBookMoveModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TBookMoveEntry& row = FRows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case cxgcBookMoveChStr:
            return MoveText(index.row());
        case cxgcBookMoveScore:
            return row.Score;
        case cxgcBookMoveWin:
            return row.Win;
        case cxgcBookMoveDraw:
            return row.Draw;
        case cxgcBookMoveLost:
            return row.Lost;
        case cxgcBookMoveFlag:
            return row.Flag;
        case cxgcBookMoveFen:
            return row.KeyText();
        case cxgcBookMove:
            return row.StoredMove;
        case cxgcBookRealMove:
            return row.RealMove;
        case cxgcBookMoveEnable:
            // Only the value 1 reads "Y"; any other non-zero value still lets the engine play it.
            return row.Enable == 1 ? QStringLiteral("Y") : QStringLiteral("N");
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        return int(kColumns[index.column()].Alignment);
    default:
        return {};
    }
}

QVariant TBookMoveModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QVariant(); // the row indicator carries no number
    if (section < 0 || section >= ColumnCount)
        return {};
    return tr(kColumns[section].Caption);
}

void TBookMoveModel::SetRows(const std::vector<TBookMoveEntry>& rows,
                             const TccPosition& position) {
    beginResetModel();
    FRows = rows;
    std::stable_sort(FRows.begin(), FRows.end(), ComesBefore);
    FTexts.assign(FRows.size(), QString());
    CopyBoard(position, FBoard);
    endResetModel();
}

void TBookMoveModel::Clear() {
    beginResetModel();
    FRows.clear();
    FTexts.clear();
    endResetModel();
}

QString TBookMoveModel::MoveText(int row) const {
    if (row < 0 || row >= rowCount())
        return {};
    QString& text = FTexts[size_t(row)];
    if (text.isEmpty())
        text = BookMoveText(FBoard, FRows[size_t(row)].RealMove);
    return text;
}

void TBookMoveModel::SetNumbers(int row, const TBookMoveStruct& record) {
    if (row < 0 || row >= rowCount())
        return;
    TBookMoveEntry& entry = FRows[size_t(row)];
    entry.Score = record.Score;
    entry.Win = record.Win;
    entry.Draw = record.Draw;
    entry.Lost = record.Lost;
    entry.Enable = record.Enable;
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
    Sort();
}

void TBookMoveModel::Sort() {
    std::vector<int> order(FRows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return ComesBefore(FRows[size_t(a)], FRows[size_t(b)]);
    });
    if (std::is_sorted(order.begin(), order.end()))
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<TBookMoveEntry> sorted;
    std::vector<QString> texts;
    std::vector<int> newRow(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(FRows[size_t(order[i])]);
        texts.push_back(FTexts[size_t(order[i])]);
        newRow[size_t(order[i])] = int(i);
    }
    FRows = std::move(sorted);
    FTexts = std::move(texts);
    // The focused row follows its values to their new place.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    for (const QModelIndex& old : from)
        to << index(newRow[size_t(old.row())], old.column());
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
