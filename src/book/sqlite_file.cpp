#include "book/sqlite_file.h"

#include <sqlite3.h>

int TSqliteFile::Open(const QString& path, int flags) {
    Close();
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &FDb, flags, nullptr);
    if (rc != SQLITE_OK) {
        FOpenError = QString::fromUtf8(FDb ? sqlite3_errmsg(FDb) : sqlite3_errstr(rc));
        Close();
    }
    return rc;
}

void TSqliteFile::Close() {
    if (FDb)
        sqlite3_close_v2(FDb);
    FDb = nullptr;
}

int TSqliteFile::Exec(const char* sql) {
    return FDb ? sqlite3_exec(FDb, sql, nullptr, nullptr, nullptr) : SQLITE_MISUSE;
}

QString TSqliteFile::ErrorText() const {
    return FDb ? QString::fromUtf8(sqlite3_errmsg(FDb)) : FOpenError;
}

int TSqliteFile::Changes() const {
    return FDb ? sqlite3_changes(FDb) : 0;
}

int TSqliteStatement::Prepare(TSqliteFile& file, const char* sql) {
    Finalize();
    return sqlite3_prepare_v2(file.Handle(), sql, -1, &FStmt, nullptr);
}

void TSqliteStatement::Finalize() {
    if (FStmt)
        sqlite3_finalize(FStmt);
    FStmt = nullptr;
}

void TSqliteStatement::BindInt(int index, int value) {
    sqlite3_bind_int(FStmt, index, value);
}

void TSqliteStatement::BindText(int index, std::string_view text) {
    sqlite3_bind_text(FStmt, index, text.data(), int(text.size()), SQLITE_STATIC);
}

void TSqliteStatement::BindInt(const char* name, int value) {
    if (const int index = sqlite3_bind_parameter_index(FStmt, name))
        BindInt(index, value);
}

void TSqliteStatement::BindText(const char* name, std::string_view text) {
    if (const int index = sqlite3_bind_parameter_index(FStmt, name))
        BindText(index, text);
}

int TSqliteStatement::Step() {
    return sqlite3_step(FStmt);
}

int TSqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int(FStmt, column);
}

void TSqliteStatement::Reset() {
    sqlite3_reset(FStmt);
}

TKeyText::TKeyText(uint64_t key) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int i = 15; i >= 0; --i, key >>= 4)
        Text[i] = kDigits[key & 15];
}
