#include "config/configdb.h"

#include "config/database_file.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QStringList kCreateStatements = {
    QStringLiteral(" CREATE TABLE layout (             id INTEGER NOT NULL,            content "
                   "BLOB,                   PRIMARY KEY (id)    ); "),
    QStringLiteral(
        " CREATE TABLE location (                 id INTEGER NOT NULL,                "
        "  int1 INTEGER,                         int2 INTEGER,                         "
        "int3 INTEGER,                         int4 INTEGER,                         int5 "
        "INTEGER,                         int6 INTEGER,                         int7 "
        "INTEGER,                         int8 INTEGER,                         int9 "
        "INTEGER,                         int10 INTEGER,                         "
        "string1 VARCHAR(100),                 PRIMARY KEY (id)        );"),
};

const QList<TRequiredTable> kRequiredTables = {
    {QStringLiteral("layout"), {QStringLiteral("id"), QStringLiteral("content")}},
    {QStringLiteral("location"),
     {QStringLiteral("id"), QStringLiteral("int1"), QStringLiteral("int2"), QStringLiteral("int3"),
      QStringLiteral("int4"), QStringLiteral("int5"), QStringLiteral("int6"),
      QStringLiteral("int7"), QStringLiteral("int8"), QStringLiteral("string1")}},
};

std::vector<const TLocationColumn*> ColumnsOfRow(const std::vector<TLocationColumn>& all, int id) {
    std::vector<const TLocationColumn*> row;
    for (const TLocationColumn& column : all) {
        if (column.Id == id)
            row.push_back(&column);
    }
    return row;
}

void ReadColumn(const TLocationColumn& column, const QVariant& stored, QStringList& warnings) {
    if (stored.isNull())
        return;
    bool ok = false;
    const qlonglong value = stored.toLongLong(&ok);
    if (!ok || value < column.Min || value > column.Max) {
        warnings << QCoreApplication::translate(
                        "TConfigDatabase",
                        "配置数据库中第 %1 行 %2 列的值 \"%3\" 无效, 已使用默认值.")
                        .arg(column.Id)
                        .arg(QLatin1String(column.Column), stored.toString());
        return;
    }
    if (column.Flag != nullptr)
        *column.Flag = value != 0;
    else
        *column.Value = static_cast<int>(value);
}

QVariant ColumnValue(const TLocationColumn& column) {
    if (column.Flag != nullptr)
        return *column.Flag ? 1 : 0;
    return *column.Value;
}

} // namespace

TConfigDatabase::TConfigDatabase(QString connectionName)
    : FConnectionName(std::move(connectionName)) {}

TConfigDatabase::~TConfigDatabase() {
    Close();
}

bool TConfigDatabase::Open(const QString& path, QStringList& warnings) {
    Close();
    const TDatabaseFileResult result =
        OpenDatabaseFile(path, FConnectionName, kCreateStatements, kRequiredTables);
    if (!result.KeptCopy.isEmpty())
        warnings
            << tr("配置数据库 %1 无法读取, 已另存为 %2, 使用默认设置.").arg(path, result.KeptCopy);
    if (!result.Unreadable.isEmpty())
        warnings << tr("配置数据库 %1 正被其他程序使用或无法读取 (%2). 文件未作改动; "
                       "本次使用默认设置, 退出时不保存设置.")
                        .arg(path, result.Unreadable);
    if (!result.Error.isEmpty())
        warnings << tr("无法创建配置数据库 %1: %2").arg(path, result.Error);
    if (!result.Unreadable.isEmpty() || !result.Error.isEmpty()) {
        CloseDatabase(FConnectionName);
        return false;
    }
    FOpen = true;
    FExisted = result.Existed;
    return true;
}

void TConfigDatabase::Close() {
    if (FOpen || QSqlDatabase::contains(FConnectionName))
        CloseDatabase(FConnectionName);
    FOpen = false;
}

bool TConfigDatabase::RowExists(const char* table, int id) const {
    QSqlQuery query(QSqlDatabase::database(FConnectionName));
    query.prepare(QStringLiteral("SELECT id FROM %1 WHERE id = :id").arg(QLatin1String(table)));
    query.bindValue(QStringLiteral(":id"), id);
    return query.exec() && query.next();
}

void TConfigDatabase::LoadLocation(TLocationSettings& settings, TEngineLevel& level,
                                   QStringList& warnings) {
    if (!FOpen)
        return;
    const std::vector<TLocationColumn> columns = LocationColumns(settings, level);
    QSqlQuery query(QSqlDatabase::database(FConnectionName));
    query.prepare(QStringLiteral("SELECT * FROM location WHERE id = :id"));
    for (int id : kLocationRowIds) {
        query.bindValue(QStringLiteral(":id"), id);
        if (!query.exec() || !query.next())
            continue;
        for (const TLocationColumn* column : ColumnsOfRow(columns, id))
            ReadColumn(*column, query.value(QLatin1String(column->Column)), warnings);
        if (id == kWindowRowId)
            settings.WindowSaved = true;
        if (id == kLinkRowId)
            settings.LinkScheme = query.value(QStringLiteral("string1")).toString().trimmed();
    }
    level.UpdateByoyomiThreshold();
}

bool TConfigDatabase::Save(const QByteArray& barLayout, const QByteArray& dockLayout,
                           TLocationSettings settings, TEngineLevel level) {
    FLastError.clear();
    if (!FOpen) {
        FLastError = tr("数据库未打开");
        return false;
    }
    QSqlQuery transaction(QSqlDatabase::database(FConnectionName));
    // The write lock is taken at once, so a busy file fails here after one busy timeout
    // instead of once for every row.
    if (!transaction.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        FLastError = transaction.lastError().text();
        return false;
    }
    const bool written = SetLayout(kBarLayoutRowId, barLayout) &&
                         SetLayout(kDockLayoutRowId, dockLayout) && SaveLocation(settings, level);
    if (written && transaction.exec(QStringLiteral("COMMIT")))
        return true;
    if (FLastError.isEmpty())
        FLastError = transaction.lastError().text();
    transaction.exec(QStringLiteral("ROLLBACK"));
    return false;
}

bool TConfigDatabase::Exec(QSqlQuery& query) {
    if (query.exec())
        return true;
    FLastError = query.lastError().text();
    return false;
}

bool TConfigDatabase::SaveLocation(TLocationSettings& settings, TEngineLevel& level) {
    QSqlDatabase db = QSqlDatabase::database(FConnectionName);
    const std::vector<TLocationColumn> columns = LocationColumns(settings, level);
    for (int id : kLocationRowIds) {
        const std::vector<const TLocationColumn*> row = ColumnsOfRow(columns, id);
        QStringList names;
        for (const TLocationColumn* column : row)
            names << QLatin1String(column->Column);
        if (id == kLinkRowId)
            names << QStringLiteral("string1");
        QStringList assignments, parameters;
        for (const QString& name : names) {
            assignments << name + QStringLiteral(" = :") + name;
            parameters << QLatin1Char(':') + name;
        }
        QSqlQuery query(db);
        if (RowExists("location", id))
            query.prepare(QStringLiteral("UPDATE location SET %1 WHERE id = :id")
                              .arg(assignments.join(QStringLiteral(", "))));
        else
            query.prepare(
                QStringLiteral("INSERT INTO location (id, %1) VALUES (:id, %2)")
                    .arg(names.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", "))));
        query.bindValue(QStringLiteral(":id"), id);
        for (const TLocationColumn* column : row)
            query.bindValue(QLatin1Char(':') + QLatin1String(column->Column), ColumnValue(*column));
        if (id == kLinkRowId)
            query.bindValue(QStringLiteral(":string1"), settings.LinkScheme.trimmed().left(100));
        if (!Exec(query))
            return false;
    }
    return true;
}

std::optional<QByteArray> TConfigDatabase::Layout(int id) const {
    if (!FOpen)
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(FConnectionName));
    query.prepare(QStringLiteral("SELECT content FROM layout WHERE id = :id"));
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toByteArray();
}

bool TConfigDatabase::SetLayout(int id, const QByteArray& content) {
    QSqlQuery query(QSqlDatabase::database(FConnectionName));
    if (RowExists("layout", id))
        query.prepare(QStringLiteral("UPDATE layout SET content = :content WHERE id = :id"));
    else
        query.prepare(QStringLiteral("INSERT INTO layout (id, content) VALUES (:id, :content)"));
    query.bindValue(QStringLiteral(":id"), id);
    query.bindValue(QStringLiteral(":content"), content);
    return Exec(query);
}
