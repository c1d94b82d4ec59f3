#include "match/match_table_model.h"

void TMatchTableModel::SetResults(const QStringList& engines,
                                  const std::vector<TMatchGameResult>& games) {
    beginResetModel();
    FEngines = engines;
    FScores.clear();
    for (int engine = 0; engine < engines.size(); ++engine)
        FScores.push_back(ScoreOf(games, engine));
    endResetModel();
}

int TMatchTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FEngines.size());
}

int TMatchTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(Column::Count);
}

QVariant TMatchTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == int(Column::Engine)
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const TMatchScore& score = FScores[size_t(index.row())];
    switch (Column(index.column())) {
    case Column::Engine:
        return FEngines[index.row()];
    case Column::Games:
        return score.Games();
    case Column::Wins:
        return score.Wins;
    case Column::Draws:
        return score.Draws;
    case Column::Losses:
        return score.Losses;
    case Column::Score:
        return QStringLiteral("%1%").arg(score.Ratio() * 100, 0, 'f', 1);
    case Column::Elo:
        return score.Games() > 0 ? QString::fromStdString(EloText(TrinomialElo(score)))
                                 : QString();
    case Column::Count:
        break;
    }
    return {};
}

QVariant TMatchTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (Column(section)) {
    case Column::Engine:
        return tr("引擎");
    case Column::Games:
        return tr("局数");
    case Column::Wins:
        return tr("胜");
    case Column::Draws:
        return tr("和");
    case Column::Losses:
        return tr("负");
    case Column::Score:
        return tr("得分");
    case Column::Elo:
        return QStringLiteral("Elo");
    case Column::Count:
        break;
    }
    return {};
}
