#pragma once

#include "book/book_move.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QString>
#include <array>
#include <memory>
#include <vector>

// The columns of one stored row.
struct TBookRow {
    int Move = 0;
    int Score = 0;
    int Win = 0;
    int Draw = 0;
    int Lost = 0;
    int Enable = 0;
    int Flag = 0;
};

// One book file, open from start-up to close. Opening never creates, repairs or changes a file:
// a file that is not a book is refused with a message that names it.
class TBookDatabase {
    Q_DECLARE_TR_FUNCTIONS(TBookDatabase)

public:
    // databaseName is the name writes are addressed by ("OpenBook" ...).
    explicit TBookDatabase(QString databaseName);
    ~TBookDatabase();
    TBookDatabase(const TBookDatabase&) = delete;
    TBookDatabase& operator=(const TBookDatabase&) = delete;

    // Opens an existing book file; empty on success, else the message for the user.
    QString Open(const QString& path);
    void Close();
    bool IsOpen() const { return FSelect != nullptr; }
    const QString& DatabaseName() const { return FDatabaseName; }
    const QString& Path() const { return FPath; }

    // Appends the rows stored under key, in the order the database returns them. False when the
    // book is closed or the select failed (LastError() tells why).
    bool Select(const QString& key, std::vector<TBookRow>& rows);
    // Whether key holds move; false also when the query cannot run.
    bool HasMove(const QString& key, int move);
    // The writes of the book panel; each returns empty or the error for the user.
    QString Update(const TBookMoveStruct& record);
    QString Delete(const QString& key, int move);
    QString Insert(const TBookMoveStruct& record);

    const QString& LastError() const { return FLastError; }

private:
    // Which of a record's values a statement takes: the key and move, also the numbers, also the
    // flag.
    enum class TParameters { Key, Numbers, All };
    QString Exec(const QString& statement, const TBookMoveStruct& record, TParameters parameters);
    QString Failure(const QString& error) const;

    QString FDatabaseName;
    QString FConnection;
    QString FPath;
    QString FLastError;
    std::unique_ptr<QSqlQuery> FSelect; // prepared once, run on every lookup
    std::array<int, 7> FColumns{};      // positions of move, score, win, draw, lost, enable, flag
};
