#include "book/book_schema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace book_sql {

const QStringList kCreateStatements = {
    QStringLiteral(" CREATE TABLE obk (                  pkey VARCHAR(16) NOT NULL,         "
                   "move INTEGER,                      score INTEGER,                     "
                   "win INTEGER,                       draw INTEGER,                      "
                   "lost INTEGER,                      enable INTEGER,                    "
                   "flag INTEGER                      ); "),
    QStringLiteral("CREATE INDEX idx_open ON obk (pkey)"),
};

TRequiredTable RequiredTable() {
    return {QStringLiteral("obk"),
            {QStringLiteral("pkey"), QStringLiteral("move"), QStringLiteral("score"),
             QStringLiteral("win"), QStringLiteral("draw"), QStringLiteral("lost"),
             QStringLiteral("enable"), QStringLiteral("flag")}};
}

const QString kSelect = QStringLiteral("select * from obk where pkey=:pkey");
const QString kSelectMove = QStringLiteral("select move from obk where pkey=:pkey and move=:move");
const QString kUpdate =
    QStringList{QStringLiteral(" update obk           "), QStringLiteral(" set score  = :score, "),
                QStringLiteral("     win    = :win,   "), QStringLiteral("     draw   = :draw,  "),
                QStringLiteral("     lost   = :lost,  "), QStringLiteral("     enable = :enable "),
                QStringLiteral(" where pkey =  :pkey  "), QStringLiteral("   and move = :move   ")}
        .join(u'\n');
const QString kDelete = QStringLiteral("delete from obk where pkey=:pkey and move=:move");
const QString kInsert =
    QStringList{
        QStringLiteral(" INSERT INTO obk (pkey, move, score, win, draw, lost, enable, flag) "),
        QStringLiteral(" values (:pkey, :move, :score, :win, :draw, :lost, :enable, :flag) ")}
        .join(u'\n');

} // namespace book_sql

QString CreateBookTables(QSqlDatabase& db) {
    QSqlQuery query(db);
    for (const QString& statement : book_sql::kCreateStatements) {
        if (!query.exec(statement))
            return query.lastError().text();
    }
    return {};
}
