#include "config/database_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

enum class Schema { Empty, Complete, Foreign, Unreadable };

// SQLite's primary result codes that say the file itself is no (sound) database.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

// A failed statement means a foreign file only when SQLite says the file is no database; busy,
// locked, access and input-output errors say nothing about the file's content.
Schema SchemaOfError(const QSqlError& error) {
    bool known = false;
    // The native code can be an extended result code carrying extra bits above the low byte;
    // masking with 0xff keeps the primary code, so 267 (11 plus 256) becomes 11 and counts as
    // corrupt. A code that is not a number leaves known false and gives Unreadable.
    const int code = error.nativeErrorCode().toInt(&known) & 0xff;
    return known && (code == kSqliteCorrupt || code == kSqliteNotADatabase) ? Schema::Foreign
                                                                            : Schema::Unreadable;
}

// Empty: a new or zero-length database. Complete: every required column is there.
// Foreign: not a database, or a database of something else. Unreadable: not readable now.
Schema InspectSchema(QSqlDatabase& db, const QList<TRequiredTable>& required, QString& readError) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        readError = query.lastError().text();
        return SchemaOfError(query.lastError());
    }
    QStringList tables;
    while (query.next())
        tables << query.value(0).toString().toLower();
    // A file with no tables at all, such as a zero-length file that SQLite opens, is Empty and
    // gets tables made instead of being moved aside.
    if (tables.isEmpty())
        return Schema::Empty;
    // A database holding only some of the required tables is also Foreign, so it is moved aside
    // rather than completed.
    for (const TRequiredTable& table : required) {
        if (!tables.contains(table.Name.toLower()))
            return Schema::Foreign;
        QSqlQuery info(db);
        if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table.Name))) {
            readError = info.lastError().text();
            return SchemaOfError(info.lastError());
        }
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

bool OpenConnection(QSqlDatabase& db, const QString& path, int busyTimeoutMs) {
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    return db.open();
}

QString CreateTables(QSqlDatabase& db, const QStringList& statements) {
    QSqlQuery query(db);
    // The storage parameters given to every program database when it is made.
    query.exec(QStringLiteral("PRAGMA page_size = 4096"));
    for (const QString& statement : statements) {
        // No transaction: the first failing statement stops the loop and returns its error text,
        // and the tables made before it stay. An empty string means every statement succeeded.
        if (!query.exec(statement))
            return query.lastError().text();
    }
    return {};
}

} // namespace

bool HoldsRequiredTables(QSqlDatabase& db, const QList<TRequiredTable>& requiredTables) {
    QString readError;
    return InspectSchema(db, requiredTables, readError) == Schema::Complete;
}

QString KeepCopyAside(const QString& path, bool move) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = path + QStringLiteral(".damaged-") + stamp;
    // The stamp has one-second resolution, so a name already taken gets a counter: after
    // "<path>.damaged-<stamp>" come "-<stamp>-2", "-<stamp>-3" and so on.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    // Moving frees the original path for a fresh file; copying leaves the original where it was.
    // An empty return tells the caller that nothing was kept.
    const bool done = move ? QFile::rename(path, target) : QFile::copy(path, target);
    return done ? target : QString();
}

void CloseDatabase(const QString& connectionName) {
    {
        // The handle lives in an inner scope so that it is destroyed before removeDatabase runs.
        // Passing false looks the connection up without opening it.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

TDatabaseFileResult OpenDatabaseFile(const QString& path, const QString& connectionName,
                                     const QStringList& createStatements,
                                     const QList<TRequiredTable>& requiredTables,
                                     int busyTimeoutMs) {
    TDatabaseFileResult result;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    // A missing file skips inspection; schema stays Empty, and the file is created further down.
    const bool fileThere = QFileInfo::exists(path);
    Schema schema = Schema::Empty;
    if (fileThere) {
        QString readError;
        if (OpenConnection(db, path, busyTimeoutMs)) {
            schema = InspectSchema(db, requiredTables, readError);
        } else {
            schema = Schema::Unreadable;
            readError = db.lastError().text();
        }
        // The connection is closed but stays registered; only Unreadable is set, and Error stays
        // empty.
        if (schema == Schema::Unreadable) {
            db.close();
            result.Unreadable = readError;
            return result;
        }
        if (schema == Schema::Foreign) {
            db.close();
            // After a successful move the schema is still Foreign and db is closed, so control
            // falls through to reopen the path, which now holds no file, and create fresh tables.
            result.KeptCopy = KeepCopyAside(path, true);
            if (result.KeptCopy.isEmpty()) {
                result.Error =
                    QCoreApplication::translate("TDatabaseFile", "无法移开无法读取的文件 %1")
                        .arg(path);
                return result;
            }
        }
    }
    // Returns with the connection left open, and no tables are created.
    if (schema == Schema::Complete) {
        result.Existed = true;
        return result;
    }
    // An existing but empty file is still open from inspection; a missing file or one just moved
    // aside is opened here, which creates it.
    if (!db.isOpen() && !OpenConnection(db, path, busyTimeoutMs)) {
        result.Error = db.lastError().text();
        return result;
    }
    // Existed stays false even when the tables are made, and Error is empty when every statement
    // succeeded.
    result.Error = CreateTables(db, createStatements);
    return result;
}
