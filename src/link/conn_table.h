#pragma once

#include "link/conn_config.h"

#include <QList>
#include <QString>
#include <optional>

class QSqlQuery;

// The schemes kept in table conn of "connect.bin", reached through an open database connection.
// Every failure leaves the database's message in LastError().
class TConnTable {
public:
    explicit TConnTable(QString connectionName);

    // Every row in the table's own order; nullopt when the table cannot be read.
    std::optional<QList<TConnConfig>> ReadAll();
    // Whether a scheme of that name is stored (the duplicate check).
    std::optional<bool> Exists(const QString& name);
    bool Insert(const TConnConfig& config);
    // The editor and the manager each delete with a statement of their own.
    bool Delete(const QString& name, bool fromEditor);

    const QString& LastError() const { return FLastError; }

private:
    bool Exec(QSqlQuery& query);

    QString FConnectionName;
    QString FLastError;
};
