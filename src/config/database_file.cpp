#include "config/database_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

enum class Schema { Empty, Complete, Foreign };

// Empty: a new or zero-length database. Complete: every required column is there.
// Foreign: not a database, or a database of something else.
Schema InspectSchema(QSqlDatabase& db, const QList<TRequiredTable>& required) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return Schema::Foreign;
    QStringList tables;
    while (query.next())
        tables << query.value(0).toString().toLower();
    if (tables.isEmpty())
        return Schema::Empty;
    for (const TRequiredTable& table : required) {
        if (!tables.contains(table.Name.toLower()))
            return Schema::Foreign;
        QSqlQuery info(db);
        if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table.Name)))
            return Schema::Foreign;
        QStringList columns;
        while (info.next())
            columns << info.value(1).toString().toLower();
        for (const QString& column : table.Columns) {
            if (!columns.contains(column.toLower()))
                return Schema::Foreign;
        }
    }
    return Schema::Complete;
}

bool OpenConnection(QSqlDatabase& db, const QString& path) {
    db.setDatabaseName(path);
    return db.open();
}

QString CreateTables(QSqlDatabase& db, const QStringList& statements) {
    QSqlQuery query(db);
    // The storage parameters given to every program database when it is made.
    query.exec(QStringLiteral("PRAGMA page_size = 4096"));
    for (const QString& statement : statements) {
        if (!query.exec(statement))
            return query.lastError().text();
    }
    return {};
}

} // namespace

bool HoldsRequiredTables(QSqlDatabase& db, const QList<TRequiredTable>& requiredTables) {
    return InspectSchema(db, requiredTables) == Schema::Complete;
}

QString KeepCopyAside(const QString& path, bool move) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    const bool done = move ? QFile::rename(path, target) : QFile::copy(path, target);
    return done ? target : QString();
}

void CloseDatabase(const QString& connectionName) {
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

TDatabaseFileResult OpenDatabaseFile(const QString& path, const QString& connectionName,
                                     const QStringList& createStatements,
                                     const QList<TRequiredTable>& requiredTables) {
    TDatabaseFileResult result;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    const bool fileThere = QFileInfo::exists(path);
    Schema schema = Schema::Empty;
    if (fileThere) {
        schema = OpenConnection(db, path) ? InspectSchema(db, requiredTables) : Schema::Foreign;
        if (schema == Schema::Foreign) {
            db.close();
            result.KeptCopy = KeepCopyAside(path, true);
            if (result.KeptCopy.isEmpty()) {
                result.Error = QStringLiteral("无法移开无法读取的文件 %1").arg(path);
                return result;
            }
        }
    }
    if (schema == Schema::Complete) {
        result.Existed = true;
        return result;
    }
    if (!db.isOpen() && !OpenConnection(db, path)) {
        result.Error = db.lastError().text();
        return result;
    }
    result.Error = CreateTables(db, createStatements);
    return result;
}
