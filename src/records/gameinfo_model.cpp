#include "records/gameinfo_model.h"

#include "position/tcc_position.h"

namespace {

const char* const kLabels[] = {QT_TRANSLATE_NOOP("TGameInfoModel", "红方"),
                               QT_TRANSLATE_NOOP("TGameInfoModel", "黑方"),
                               QT_TRANSLATE_NOOP("TGameInfoModel", "结果")};

} // namespace

int TGameInfoModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(std::size(kLabels));
}

int TGameInfoModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TGameInfoModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return index.column() == Label ? tr(kLabels[index.row()]) : FValues[index.row()];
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
