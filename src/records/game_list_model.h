#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

struct TPgnIndex;

// The games of a multi-game file as a grid: number (from 1), Red, Black, event, date, result
// and plies. The index is read, never copied; it must outlive the model.
class TGameListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Number, Red, Black, Event, Date, Result, Plies, ColumnCount };

    explicit TGameListModel(const TPgnIndex& index, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const TPgnIndex& FIndex;
};

// The rows whose text holds the filter, in any column and case.
class TGameListFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit TGameListFilter(QObject* parent = nullptr);
    void SetFilterText(const QString& text);
    // The game (from 0) of a row of the filtered grid, or -1.
    int GameAt(int row) const;
};
