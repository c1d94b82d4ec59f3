#include "link/conn_table.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

constexpr const char* kSignatureColumns[14] = {"rk", "ra", "rb", "rn", "rr", "rc", "rp",
                                               "bk", "ba", "bb", "bn", "br", "bc", "bp"};

// The rowid order is the order the rows were written in: the table's own order.
const QString kSelectAll = QStringLiteral("select * from conn order by rowid");
const QString kDuplicateCheck =
    QStringLiteral("select proj_name from conn where proj_name=:proj_name");
const QString kEditorDelete = QStringLiteral("delete from conn where proj_name = :proj_name");
const QString kManagerDelete = QStringLiteral("delete from conn where proj_name=:proj_name");
const QString kInsert = QStringLiteral(
    " INSERT INTO conn (proj_name, title, x, y, formx, formy, square_width, "
    "    mask_radius, rk, ra, rb, rn, rr, rc, rp, bk, ba, bb, bn, br, bc, bp) "
    " values (:proj_name, :title, :x, :y, :formx, :formy, :square_width, "
    "    :mask_radius, :rk, :ra, :rb, :rn, :rr, :rc, :rp, :bk, :ba, :bb, :bn, :br, :bc, :bp) ");

QString Param(const char* column) {
    return QLatin1Char(':') + QLatin1String(column);
}

} // namespace

TConnTable::TConnTable(QString connectionName) : FConnectionName(std::move(connectionName)) {}

bool TConnTable::Exec(QSqlQuery& query) {
    if (query.exec())
        return true;
    FLastError = query.lastError().text();
    return false;
}

std::optional<QList<TConnConfig>> TConnTable::ReadAll() {
    QSqlQuery query(QSqlDatabase::database(FConnectionName, false));
    query.setForwardOnly(true);
    query.prepare(kSelectAll);
    if (!Exec(query))
        return std::nullopt;
    QList<TConnConfig> rows;
    while (query.next()) {
        TConnConfig config;
        config.proj_name = query.value(QStringLiteral("proj_name")).toString();
        config.title = query.value(QStringLiteral("title")).toString();
        config.x = query.value(QStringLiteral("x")).toInt();
        config.y = query.value(QStringLiteral("y")).toInt();
        config.formx = query.value(QStringLiteral("formx")).toInt();
        config.formy = query.value(QStringLiteral("formy")).toInt();
        config.mask_radius = query.value(QStringLiteral("mask_radius")).toInt();
        config.square_width = query.value(QStringLiteral("square_width")).toInt();
        for (int k = 0; k < 14; ++k) {
            const QVariant value = query.value(QLatin1String(kSignatureColumns[k]));
            bool ok = value.isNull();
            const qint64 signature = value.isNull() ? 0 : value.toString().toLongLong(&ok);
            if (!ok) {
                FLastError =
                    QCoreApplication::translate("TConnTable", "方案 %1 的 %2 列不是整数: %3")
                        .arg(config.proj_name, QLatin1String(kSignatureColumns[k]),
                             value.toString());
                return std::nullopt;
            }
            config.signatures[size_t(k)] = signature;
        }
        rows.append(config);
    }
    return rows;
}

std::optional<bool> TConnTable::Exists(const QString& name) {
    QSqlQuery query(QSqlDatabase::database(FConnectionName, false));
    query.prepare(kDuplicateCheck);
    query.bindValue(QStringLiteral(":proj_name"), name);
    if (!Exec(query))
        return std::nullopt;
    return query.next();
}

bool TConnTable::Insert(const TConnConfig& config) {
    QSqlQuery query(QSqlDatabase::database(FConnectionName, false));
    query.prepare(kInsert);
    query.bindValue(QStringLiteral(":proj_name"), config.proj_name);
    query.bindValue(QStringLiteral(":title"), config.title);
    query.bindValue(QStringLiteral(":x"), config.x);
    query.bindValue(QStringLiteral(":y"), config.y);
    query.bindValue(QStringLiteral(":formx"), config.formx);
    query.bindValue(QStringLiteral(":formy"), config.formy);
    query.bindValue(QStringLiteral(":square_width"), config.square_width);
    query.bindValue(QStringLiteral(":mask_radius"), config.mask_radius);
    for (int k = 0; k < 14; ++k)
        query.bindValue(Param(kSignatureColumns[k]), QString::number(config.signatures[size_t(k)]));
    return Exec(query);
}

bool TConnTable::Delete(const QString& name, bool fromEditor) {
    QSqlQuery query(QSqlDatabase::database(FConnectionName, false));
    query.prepare(fromEditor ? kEditorDelete : kManagerDelete);
    query.bindValue(QStringLiteral(":proj_name"), name);
    return Exec(query);
}
