#pragma once

#include "book/book_move.h"
#include "book/sqlite_file.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>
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

// What a lookup got from a book.
enum class TBookAnswer {
    Rows,   // the rows (maybe none) are there
    Busy,   // another program holds the file locked: nothing now, ask again later
    Failed, // the book cannot be read: LastError() tells why
};

// One book file, open from start-up to close. Opening never creates, repairs or changes a file:
// a file that is not a book is refused with a message that names it. Only SQLite's own recovery
// of a journal left by a crash writes to it. A book locked by another program never makes the
// caller wait: it answers Busy at once and is read again when it is free.
class TBookDatabase {
    Q_DECLARE_TR_FUNCTIONS(TBookDatabase)

public:
    // databaseName is the name writes are addressed by ("OpenBook" ...).
    explicit TBookDatabase(QString databaseName);
    TBookDatabase(const TBookDatabase&) = delete;
    TBookDatabase& operator=(const TBookDatabase&) = delete;

    // Opens an existing book file; empty on success, else the message for the user. A book that
    // is busy is opened all the same (IsBusy) and the message says it is busy.
    QString Open(const QString& path);
    void Close();
    bool IsOpen() const { return FFile.IsOpen(); }
    // Another program held the file locked at the last attempt to read it.
    bool IsBusy() const { return FBusy; }
    const QString& DatabaseName() const { return FDatabaseName; }
    const QString& Path() const { return FPath; }

    // Fills rows with the rows stored under key or, when it has none, under mirrorKey (mirrored
    // then true), in the order the database returns them; one query asks for both keys.
    TBookAnswer Select(uint64_t key, uint64_t mirrorKey, std::vector<TBookRow>& rows,
                       bool& mirrored);
    // Whether key holds move; false also when the query cannot run.
    bool HasMove(uint64_t key, int move);
    // The writes of the book panel; each returns empty or the error for the user. An update or
    // delete that finds no row to change is an error.
    QString Update(const TBookMoveStruct& record);
    QString Delete(const QString& key, int move);
    QString Insert(const TBookMoveStruct& record);

    // Keeps one read open across lookups until turned off or a write comes: a run of lookups
    // is then several times faster, but another program cannot write to the book meanwhile.
    // Off (the default), each lookup is a read of its own.
    void SetKeepReading(bool on);

    const QString& LastError() const { return FLastError; }
    // "开局库文件X正被其他程序使用..." for this book.
    QString BusyMessage() const;

private:
    // Prepares the lookup, which also reads the schema: SQLITE_OK, SQLITE_BUSY or the failure.
    int PrepareLookup();
    QString Write(const QString& sql, const TBookMoveStruct& record, bool mustChange);
    QString Failure(const QString& error) const;
    QString Shown() const;

    QString FDatabaseName;
    QString FPath;
    QString FLastError;
    void EndRead();

    bool FBusy = false;
    bool FKeepReading = false;
    bool FReading = false; // a read kept open
    TSqliteFile FFile;
    TSqliteStatement FSelect;  // prepared once, run on every lookup
    TSqliteStatement FHasMove; // prepared at first use
};
