#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class TccPosition;

// The game-information grid: three rows of a label ("红方", "黑方", "结果") and its value.
class TGameInfoModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Label, Value, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Takes Red, Black and the result from the position's header.
    void Refresh(const TccPosition& position);

private:
    QStringList FValues{QString(), QString(), QString()};
};
