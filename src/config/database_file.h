#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A table the program needs in a database file, with the columns it reads.
struct TRequiredTable {
    QString Name;
    QStringList Columns;
};

// What opening a program database file found.
struct TDatabaseFileResult {
    bool Existed = false; // the file was there and held the program's tables
    QString KeptCopy;     // where a damaged file was moved before a fresh one was made
    QString Unreadable;   // why a file that is there could not be read; it was left alone
    QString Error;        // set when even a fresh database could not be made
};

// How long a statement waits for another connection's lock before it fails.
inline constexpr int kBusyTimeoutMs = 2000;

// Opens (or creates, running createStatements) the SQLite file at path under connectionName.
// A file that is not a database, or lacks the required tables or columns, is never overwritten:
// it is moved aside to a name beside it and a fresh database takes its place. A file that is
// busy, locked or cannot be read is left as it is and not opened: its content may be sound.
TDatabaseFileResult OpenDatabaseFile(const QString& path, const QString& connectionName,
                                     const QStringList& createStatements,
                                     const QList<TRequiredTable>& requiredTables,
                                     int busyTimeoutMs = kBusyTimeoutMs);

// Whether an open database holds every required table with its columns; false also when the
// file is not a database at all. Reads only.
bool HoldsRequiredTables(QSqlDatabase& db, const QList<TRequiredTable>& requiredTables);

// Moves a file aside to "<name>.damaged-yyyyMMdd-hhmmss[-n]"; returns the new path or empty.
QString KeepCopyAside(const QString& path, bool move);

// Closes and removes a named connection.
void CloseDatabase(const QString& connectionName);
