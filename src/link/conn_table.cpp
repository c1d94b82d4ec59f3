#include "link/conn_table.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <limits>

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

QString NotAnInteger(const QString& scheme, const char* column, const QVariant& value) {
    return QCoreApplication::translate("TConnTable", "方案 %1 的 %2 列不是整数: %3")
        .arg(scheme, QLatin1String(column), value.toString());
}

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
        // A damaged file may hold any integer (or text) here: only 32-bit values are taken.
        const struct {
            const char* column;
            std::int32_t& field;
        } numbers[] = {{"x", config.x},
                       {"y", config.y},
                       {"formx", config.formx},
                       {"formy", config.formy},
                       {"mask_radius", config.mask_radius},
                       {"square_width", config.square_width}};
        for (const auto& number : numbers) {
            const QVariant value = query.value(QLatin1String(number.column));
            bool ok = value.isNull();
            const qint64 read = value.isNull() ? 0 : value.toString().toLongLong(&ok);
            if (!ok || read < std::numeric_limits<std::int32_t>::min() ||
                read > std::numeric_limits<std::int32_t>::max()) {
                FLastError = NotAnInteger(config.proj_name, number.column, value);
                return std::nullopt;
            }
            number.field = std::int32_t(read);
        }
        for (int k = 0; k < 14; ++k) {
            const QVariant value = query.value(QLatin1String(kSignatureColumns[k]));
            bool ok = value.isNull();
            const qint64 signature = value.isNull() ? 0 : value.toString().toLongLong(&ok);
            if (!ok) {
                FLastError = NotAnInteger(config.proj_name, kSignatureColumns[k], value);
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
