#pragma once

#include "book/book_schema.h"
#include "position/notation.h"
#include "position/position_key.h"
#include "position/tcc_position.h"
#include "qt_printers.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

// One stored row of a test book; the move in coordinates ("h2e2").
struct TStoredRow {
    QString Key;
    const char* Move;
    int Score = 2;
    int Enable = 1;
    int Win = 1, Draw = 0, Lost = 0, Flag = 2;
};

inline int Move(const char* coords) {
    return CoordToMove(coords);
}

inline TccPosition PositionOf(const char* fen) {
    TccPosition position;
    EXPECT_TRUE(position.SetFen(fen)) << fen;
    return position;
}

// Own key and mirror key of a position, as stored.
struct TKeyTexts {
    QString Own, Mirror;
};
inline TKeyTexts KeysOf(const char* fen) {
    const TccPosition position = PositionOf(fen);
    const TPositionKeys keys = ComputePositionKeys(position.m_Pieces, position.m_Side);
    return {QString::fromStdString(KeyToText(keys.Key)),
            QString::fromStdString(KeyToText(keys.MirrorKey))};
}

// Makes a book file at path holding rows, in that order.
inline void MakeBook(const QString& path, const std::vector<TStoredRow>& rows) {
    const QString connection = QStringLiteral("test-book-maker");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        ASSERT_EQ(CreateBookTables(db), QString());
        ASSERT_TRUE(db.transaction());
        QSqlQuery insert(db);
        ASSERT_TRUE(insert.prepare(book_sql::kInsert));
        for (const TStoredRow& row : rows) {
            insert.bindValue(QStringLiteral(":pkey"), row.Key);
            insert.bindValue(QStringLiteral(":move"), Move(row.Move));
            insert.bindValue(QStringLiteral(":score"), row.Score);
            insert.bindValue(QStringLiteral(":win"), row.Win);
            insert.bindValue(QStringLiteral(":draw"), row.Draw);
            insert.bindValue(QStringLiteral(":lost"), row.Lost);
            insert.bindValue(QStringLiteral(":enable"), row.Enable);
            insert.bindValue(QStringLiteral(":flag"), row.Flag);
            ASSERT_TRUE(insert.exec());
        }
        insert.finish();
        ASSERT_TRUE(db.commit());
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Positions the tests use.
constexpr const char* kStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
constexpr const char* kAfterCannon = // h2e2 played: Black to move
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b";
// Red to move; Black's right knight stands on g7, so the position is not symmetric.
constexpr const char* kKnightRight =
    "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
// Its mirror image: the knight on c7.
constexpr const char* kKnightLeft =
    "r1bakabnr/9/1cn4c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
