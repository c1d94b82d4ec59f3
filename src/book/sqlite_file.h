#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A database file opened through SQLite's C interface. The book's lookups and the maker's
// inserts run per position and per row, where a driver's variants and name look-ups cost more
// than the statement itself. No busy handler is set: a locked file answers SQLITE_BUSY at once.
class TSqliteFile {
public:
    TSqliteFile() = default;
    ~TSqliteFile() { Close(); }
    TSqliteFile(const TSqliteFile&) = delete;
    TSqliteFile& operator=(const TSqliteFile&) = delete;

    // SQLite's result code; flags as sqlite3_open_v2 takes them.
    int Open(const QString& path, int flags);
    void Close();
    bool IsOpen() const { return FDb != nullptr; }
    sqlite3* Handle() const { return FDb; }
    // Runs statements without results; SQLite's result code.
    int Exec(const char* sql);
    // The last error as SQLite words it.
    QString ErrorText() const;
    // Rows changed by the last insert, update or delete.
    int Changes() const;

private:
    sqlite3* FDb = nullptr;
    QString FOpenError; // why the last Open failed
};

// One prepared statement of a TSqliteFile, finalized with it or before.
class TSqliteStatement {
public:
    TSqliteStatement() = default;
    ~TSqliteStatement() { Finalize(); }
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    int Prepare(TSqliteFile& file, const char* sql);
    void Finalize();
    bool IsPrepared() const { return FStmt != nullptr; }

    // Parameters count from 1. Text is not copied: it must live until the statement is reset.
    void BindInt(int index, int value);
    void BindText(int index, std::string_view text);
    // By the parameter's name as the statement writes it (":move"); a name it lacks is skipped.
    void BindInt(const char* name, int value);
    void BindText(const char* name, std::string_view text);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    int ColumnInt(int column) const;
    // Ends a run: the statement is ready to be bound and stepped again, and holds no lock.
    void Reset();

private:
    sqlite3_stmt* FStmt = nullptr;
};

// The 16 upper-case hexadecimal digits of a key, as books store it, without allocating.
struct TKeyText {
    char Text[16];
    explicit TKeyText(uint64_t key);
    std::string_view View() const { return {Text, sizeof Text}; }
};
