#include "book/book_database.h"

#include "book/book_schema.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

namespace {

const char* const kNotABook =
    QT_TRANSLATE_NOOP("TBookDatabase", "开局库文件%1已损坏或不是开局库, 本次运行不使用它。");
const char* const kNotOpen = QT_TRANSLATE_NOOP("TBookDatabase", "开局库%1没有打开。");

} // namespace

TBookDatabase::TBookDatabase(QString databaseName)
    : FDatabaseName(std::move(databaseName)),
      FConnection(QStringLiteral("%1-%2").arg(FDatabaseName).arg(quintptr(this), 0, 16)) {}

TBookDatabase::~TBookDatabase() {
    Close();
}

QString TBookDatabase::Open(const QString& path) {
    Close();
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    bool usable = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
        db.setDatabaseName(path);
        // Looked at read-only first, so that a file of something else is never touched.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        usable = QFileInfo(path).isFile() && db.open() &&
                 HoldsRequiredTables(db, {book_sql::RequiredTable()});
        db.close();
        if (usable) {
            db.setConnectOptions();
            usable = db.open();
        }
        if (usable) {
            FSelect = std::make_unique<QSqlQuery>(db);
            FSelect->setForwardOnly(true); // rows are read once, in order: no cache of them
            usable = FSelect->prepare(book_sql::kSelect);
            const QSqlRecord record = db.record(QStringLiteral("obk"));
            const char* names[] = {"move", "score", "win", "draw", "lost", "enable", "flag"};
            for (size_t i = 0; i < FColumns.size(); ++i)
                FColumns[i] = record.indexOf(QLatin1String(names[i]));
        }
    }
    if (!usable) {
        Close();
        return tr(kNotABook).arg(shown);
    }
    FPath = path;
    return {};
}

void TBookDatabase::Close() {
    FSelect.reset();
    if (QSqlDatabase::contains(FConnection))
        CloseDatabase(FConnection);
}

QString TBookDatabase::Failure(const QString& error) const {
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(FPath), error);
}

bool TBookDatabase::Select(const QString& key, std::vector<TBookRow>& rows) {
    if (!FSelect) {
        FLastError = tr(kNotOpen).arg(FDatabaseName);
        return false;
    }
    FSelect->bindValue(QStringLiteral(":pkey"), key);
    if (!FSelect->exec()) {
        FLastError = Failure(FSelect->lastError().text());
        return false;
    }
    while (FSelect->next()) {
        TBookRow row;
        int* fields[] = {&row.Move, &row.Score,  &row.Win, &row.Draw,
                         &row.Lost, &row.Enable, &row.Flag};
        for (size_t i = 0; i < FColumns.size(); ++i)
            *fields[i] = FSelect->value(FColumns[i]).toInt();
        rows.push_back(row);
    }
    FSelect->finish();
    return true;
}

bool TBookDatabase::HasMove(const QString& key, int move) {
    if (!FSelect)
        return false;
    QSqlQuery query(QSqlDatabase::database(FConnection, false));
    query.prepare(book_sql::kSelectMove);
    query.bindValue(QStringLiteral(":pkey"), key);
    query.bindValue(QStringLiteral(":move"), move);
    return query.exec() && query.next();
}

QString TBookDatabase::Exec(const QString& statement, const TBookMoveStruct& record,
                            TParameters parameters) {
    if (!FSelect)
        return tr(kNotOpen).arg(FDatabaseName);
    QSqlQuery query(QSqlDatabase::database(FConnection, false));
    if (!query.prepare(statement))
        return Failure(query.lastError().text());
    query.bindValue(QStringLiteral(":pkey"), record.KeyText);
    query.bindValue(QStringLiteral(":move"), record.StoredMove);
    if (parameters != TParameters::Key) {
        query.bindValue(QStringLiteral(":score"), record.Score);
        query.bindValue(QStringLiteral(":win"), record.Win);
        query.bindValue(QStringLiteral(":draw"), record.Draw);
        query.bindValue(QStringLiteral(":lost"), record.Lost);
        query.bindValue(QStringLiteral(":enable"), record.Enable);
    }
    if (parameters == TParameters::All)
        query.bindValue(QStringLiteral(":flag"), record.Flag);
    if (!query.exec())
        return Failure(query.lastError().text());
    return {};
}

QString TBookDatabase::Update(const TBookMoveStruct& record) {
    return Exec(book_sql::kUpdate, record, TParameters::Numbers);
}

QString TBookDatabase::Delete(const QString& key, int move) {
    TBookMoveStruct record;
    record.KeyText = key;
    record.StoredMove = move;
    return Exec(book_sql::kDelete, record, TParameters::Key);
}

QString TBookDatabase::Insert(const TBookMoveStruct& record) {
    return Exec(book_sql::kInsert, record, TParameters::All);
}
