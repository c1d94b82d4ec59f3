#include "records/gameinfo_model.h"

#include "position/tcc_position.h"

namespace {

const QStringList kLabels{QStringLiteral("红方"), QStringLiteral("黑方"), QStringLiteral("结果")};

} // namespace

int TGameInfoModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(kLabels.size());
}

int TGameInfoModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TGameInfoModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return index.column() == Label ? kLabels[index.row()] : FValues[index.row()];
}

void TGameInfoModel::Refresh(const TccPosition& position) {
    const QStringList values{QString::fromStdString(position.m_Red),
                             QString::fromStdString(position.m_Black),
                             QString::fromStdString(position.m_Result)};
    if (values == FValues)
        return;
    FValues = values;
    Q_EMIT dataChanged(index(0, Value), index(rowCount() - 1, Value));
}
