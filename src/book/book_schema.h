#pragma once

#include "config/database_file.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The table every book file holds and the statements that read and write it. Parameters are
// named as the statements give them (:pkey, :move ...).
namespace book_sql {

// The table statement, then its index (SQLite takes no index inside CREATE TABLE).
extern const QStringList kCreateStatements;
// The table and the columns a book must have to be read.
TRequiredTable RequiredTable();

extern const QString kSelect;     // every row of a key
extern const QString kSelectMove; // whether a key holds a move
extern const QString kUpdate;     // the numbers of one row
extern const QString kDelete;     // one row
extern const QString kInsert;     // one new row

} // namespace book_sql

// Makes the book table and its index in an open, empty database; the error text or empty.
QString CreateBookTables(QSqlDatabase& db);
