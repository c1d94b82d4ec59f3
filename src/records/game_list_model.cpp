#include "records/game_list_model.h"

#include "records/pgn_index.h"

TGameListModel::TGameListModel(const TPgnIndex& index, QObject* parent)
    : QAbstractTableModel(parent), FIndex(index) {}

int TGameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FIndex.Games.size());
}

int TGameListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TGameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TPgnGameEntry& game = FIndex.Games[size_t(index.row())];
    if (role == Qt::TextAlignmentRole && (index.column() == Number || index.column() == Plies))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Number:
        return index.row() + 1;
    case Red:
        return QString::fromStdString(game.Red);
    case Black:
        return QString::fromStdString(game.Black);
    case Event:
        return QString::fromStdString(game.Event);
    case Date:
        return QString::fromStdString(game.Date);
    case Result:
        return QString::fromStdString(game.Result);
    case Plies:
        return game.Plies;
    default:
        return {};
    }
}

QVariant TGameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const kTitles[] = {
        QT_TR_NOOP("序号"), QT_TR_NOOP("红方"), QT_TR_NOOP("黑方"), QT_TR_NOOP("赛事"),
        QT_TR_NOOP("日期"), QT_TR_NOOP("结果"), QT_TR_NOOP("步数"),
    };
    return section >= 0 && section < ColumnCount ? tr(kTitles[section]) : QVariant();
}

TGameListFilter::TGameListFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    setFilterKeyColumn(-1);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

void TGameListFilter::SetFilterText(const QString& text) {
    setFilterFixedString(text.trimmed());
}

int TGameListFilter::GameAt(int row) const {
    const QModelIndex source = mapToSource(index(row, 0));
    return source.isValid() ? source.row() : -1;
}
