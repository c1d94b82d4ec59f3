#include "book/book_database.h"

#include "book/book_schema.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

const char* const kNotABook =
    QT_TRANSLATE_NOOP("TBookDatabase", "开局库文件%1已损坏或不是开局库, 本次运行不使用它。");
const char* const kNotOpen = QT_TRANSLATE_NOOP("TBookDatabase", "开局库%1没有打开。");
const char* const kBusy =
    QT_TRANSLATE_NOOP("TBookDatabase", "开局库文件%1正被其他程序使用, 暂时不能读写, 以后会再试。");
const char* const kNoRow =
    QT_TRANSLATE_NOOP("TBookDatabase", "开局库%1中已经没有这个着法, 什么也没有改。");

// Both keys in one query, the own key's rows first, told by the first column. Two searches of
// the index: "pkey in (...)" would build a temporary table on every run.
constexpr const char* kSelectBoth =
    "select 1, move, score, win, draw, lost, enable, flag from obk where pkey = ?1 "
    "union all "
    "select 0, move, score, win, draw, lost, enable, flag from obk where pkey = ?2";
constexpr const char* kHasMove = "select 1 from obk where pkey = ?1 and move = ?2";

bool IsBusyCode(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

} // namespace

TBookDatabase::TBookDatabase(QString databaseName) : FDatabaseName(std::move(databaseName)) {}

QString TBookDatabase::Shown() const {
    return QDir::toNativeSeparators(QFileInfo(FPath).absoluteFilePath());
}

QString TBookDatabase::BusyMessage() const {
    return tr(kBusy).arg(Shown());
}

QString TBookDatabase::Open(const QString& path) {
    Close();
    FPath = path;
    // Read-write without create: a missing file is no book, and SQLite rolls back a journal
    // that a crash left beside the file, which a read-only connection could only refuse.
    if (!QFileInfo(path).isFile() ||
        FFile.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX) != SQLITE_OK) {
        const QString shown = Shown();
        Close();
        return tr(kNotABook).arg(shown);
    }
    const int rc = PrepareLookup();
    if (rc == SQLITE_BUSY)
        return BusyMessage();
    if (rc != SQLITE_OK) {
        const QString shown = Shown();
        Close();
        return tr(kNotABook).arg(shown);
    }
    return {};
}

int TBookDatabase::PrepareLookup() {
    const int rc = FSelect.Prepare(FFile, kSelectBoth);
    FBusy = IsBusyCode(rc);
    return FBusy ? SQLITE_BUSY : rc;
}

void TBookDatabase::SetKeepReading(bool on) {
    FKeepReading = on;
    if (!on)
        EndRead();
}

void TBookDatabase::EndRead() {
    if (FReading)
        FFile.Exec("COMMIT");
    FReading = false;
}

void TBookDatabase::Close() {
    EndRead();
    FSelect.Finalize();
    FHasMove.Finalize();
    FFile.Close();
    FBusy = false;
}

QString TBookDatabase::Failure(const QString& error) const {
    return QStringLiteral("%1: %2").arg(Shown(), error);
}

TBookAnswer TBookDatabase::Select(uint64_t key, uint64_t mirrorKey, std::vector<TBookRow>& rows,
                                  bool& mirrored) {
    mirrored = false;
    if (!FFile.IsOpen()) {
        FLastError = tr(kNotOpen).arg(FDatabaseName);
        return TBookAnswer::Failed;
    }
    if (!FSelect.IsPrepared()) { // busy when it was opened
        const int rc = PrepareLookup();
        if (rc == SQLITE_BUSY)
            return TBookAnswer::Busy;
        if (rc != SQLITE_OK) {
            FLastError = tr(kNotABook).arg(Shown());
            return TBookAnswer::Failed;
        }
    }
    // One read for many lookups: SQLite then neither locks the file nor checks its cache anew
    // for each of them, which costs more than the query.
    if (FKeepReading && !FReading)
        FReading = FFile.Exec("BEGIN") == SQLITE_OK;
    const TKeyText own(key), mirror(mirrorKey);
    FSelect.BindText(1, own.View());
    FSelect.BindText(2, mirror.View());
    const size_t first = rows.size();
    bool ownFound = false;
    int rc;
    while ((rc = FSelect.Step()) == SQLITE_ROW) {
        const bool isOwn = FSelect.ColumnInt(0) != 0;
        if (ownFound && !isOwn) {
            rc = SQLITE_DONE; // the own key's rows hide the mirror key's
            break;
        }
        ownFound = isOwn;
        TBookRow& row = rows.emplace_back();
        row.Move = FSelect.ColumnInt(1);
        row.Score = FSelect.ColumnInt(2);
        row.Win = FSelect.ColumnInt(3);
        row.Draw = FSelect.ColumnInt(4);
        row.Lost = FSelect.ColumnInt(5);
        row.Enable = FSelect.ColumnInt(6);
        row.Flag = FSelect.ColumnInt(7);
    }
    FSelect.Reset();
    FBusy = IsBusyCode(rc);
    if (rc != SQLITE_DONE) {
        EndRead();
        rows.resize(first);
        if (FBusy)
            return TBookAnswer::Busy;
        FLastError = Failure(FFile.ErrorText());
        return TBookAnswer::Failed;
    }
    mirrored = !ownFound && rows.size() > first && key != mirrorKey;
    return TBookAnswer::Rows;
}

bool TBookDatabase::HasMove(uint64_t key, int move) {
    if (!FFile.IsOpen() ||
        (!FHasMove.IsPrepared() && FHasMove.Prepare(FFile, kHasMove) != SQLITE_OK))
        return false;
    const TKeyText text(key);
    FHasMove.BindText(1, text.View());
    FHasMove.BindInt(2, move);
    const bool found = FHasMove.Step() == SQLITE_ROW;
    FHasMove.Reset();
    return found;
}

QString TBookDatabase::Write(const QString& sql, const TBookMoveStruct& record, bool mustChange) {
    if (!FFile.IsOpen())
        return tr(kNotOpen).arg(FDatabaseName);
    EndRead(); // the write commits at once, on its own
    TSqliteStatement statement;
    int rc = statement.Prepare(FFile, sql.toUtf8().constData());
    if (rc == SQLITE_OK) {
        const QByteArray key = record.KeyText.toLatin1();
        statement.BindText(":pkey", {key.constData(), size_t(key.size())});
        statement.BindInt(":move", record.StoredMove);
        statement.BindInt(":score", record.Score);
        statement.BindInt(":win", record.Win);
        statement.BindInt(":draw", record.Draw);
        statement.BindInt(":lost", record.Lost);
        statement.BindInt(":enable", record.Enable);
        statement.BindInt(":flag", record.Flag);
        rc = statement.Step();
    }
    if (IsBusyCode(rc))
        return BusyMessage();
    if (rc != SQLITE_DONE)
        return Failure(FFile.ErrorText());
    if (mustChange && FFile.Changes() == 0)
        return tr(kNoRow).arg(Shown());
    return {};
}

QString TBookDatabase::Update(const TBookMoveStruct& record) {
    return Write(book_sql::kUpdate, record, true);
}

QString TBookDatabase::Delete(const QString& key, int move) {
    TBookMoveStruct record;
    record.KeyText = key;
    record.StoredMove = move;
    return Write(book_sql::kDelete, record, true);
}

QString TBookDatabase::Insert(const TBookMoveStruct& record) {
    return Write(book_sql::kInsert, record, false);
}
