/*
 * Keeps each engine program's option name and value pairs in the table engine_option on an
 * existing named connection, which it never opens or closes. Load and Save both call EnsureTable
 * first; it fails when the connection is unknown or closed and otherwise creates the table if it
 * is missing. Save replaces every row of one program inside a single immediate transaction.
 */
#include "config/engine_option_store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

bool TEngineOptionStore::EnsureTable() const {
    // Checking the name first lets an unregistered connection give false before
    // QSqlDatabase::database is asked for it.
    if (!QSqlDatabase::contains(FConnectionName))
        return false;
    QSqlDatabase db = QSqlDatabase::database(FConnectionName);
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    return query.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS engine_option (program VARCHAR(1024) NOT NULL, "
                       "name VARCHAR(255) NOT NULL, value TEXT, PRIMARY KEY (program, name))"));
}

QMap<QString, QString> TEngineOptionStore::Load(const QString& program) const {
    QMap<QString, QString> values;
    // A closed database and a failed query both give an empty map, the same result as a program
    // with no stored options.
    if (!EnsureTable())
        return values;
    QSqlQuery query(QSqlDatabase::database(FConnectionName));
    query.prepare(QStringLiteral("SELECT name, value FROM engine_option WHERE program = :program"));
    query.bindValue(QStringLiteral(":program"), program);
    if (!query.exec())
        return values;
    while (query.next())
        values.insert(query.value(0).toString(), query.value(1).toString());
    return values;
}

bool TEngineOptionStore::Save(const QString& program, const QMap<QString, QString>& values) {
    FLastError.clear();
    if (!EnsureTable()) {
        FLastError = tr("数据库未打开");
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(FConnectionName);
    QSqlQuery query(db);
    // BEGIN IMMEDIATE takes the write lock at once, so a database busy elsewhere fails here,
    // before any row is deleted.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        FLastError = query.lastError().text();
        return false;
    }
    bool written = true;
    query.prepare(QStringLiteral("DELETE FROM engine_option WHERE program = :program"));
    query.bindValue(QStringLiteral(":program"), program);
    written = query.exec();
    // The loop stops at the first failed insert, and written stays false.
    for (auto it = values.cbegin(); written && it != values.cend(); ++it) {
        query.prepare(QStringLiteral(
            "INSERT INTO engine_option (program, name, value) VALUES (:program, :name, :value)"));
        query.bindValue(QStringLiteral(":program"), program);
        query.bindValue(QStringLiteral(":name"), it.key());
        query.bindValue(QStringLiteral(":value"), it.value());
        written = query.exec();
    }
    if (written && query.exec(QStringLiteral("COMMIT")))
        return true;
    // The error text comes from whichever statement failed: the delete, an insert or the commit.
    // The rollback, whose result is not checked, puts back the program's previous rows.
    FLastError = query.lastError().text();
    query.exec(QStringLiteral("ROLLBACK"));
    return false;
}
