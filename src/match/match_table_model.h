#pragma once

#include "match/match_runner.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

// The results table of a match, one row per engine with its games against all it played: the
// counts, the score, and the Elo difference with its error (trinomial).
class TMatchTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum class Column { Engine, Games, Wins, Draws, Losses, Score, Elo, Count };

    using QAbstractTableModel::QAbstractTableModel;

    // The engines' names and the games so far; the table is built anew.
    void SetResults(const QStringList& engines, const std::vector<TMatchGameResult>& games);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList FEngines;
    std::vector<TMatchScore> FScores;
};
