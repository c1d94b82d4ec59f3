#include "book/open_books.h"
#include "book/sqlite_file.h"
#include "book_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

// A book file another program holds, or one a crash left with a journal beside it.
class BookFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        std::vector<TStoredRow> rows{{KeysOf(kStart).Own, "h2e2"}};
        // Enough rows that a transaction over them spills pages into the file.
        for (int i = 0; i < 3000; ++i)
            rows.push_back(
                {QStringLiteral("%1").arg(i, 16, 16, QLatin1Char('0')).toUpper(), "h0g2"});
        MakeBook(General(), rows);
    }
    QString General() const { return folder.filePath(TOpenBooks::kGeneralFile); }
    QStringList Open() { return books.OpenBooks(General(), folder.path()); }
    std::vector<std::string> StartMoves() {
        books.LookupBookMoves(PositionOf(kStart));
        std::vector<std::string> moves;
        for (const TBookMoveEntry& entry : books.BookMoves())
            moves.push_back(MoveToCoord(entry.RealMove));
        return moves;
    }

    QTemporaryDir folder;
    TOpenBooks books;
};

// A locked book is told as busy, at start-up and in use, without waiting for the lock; it is
// read again at the next lookup once free, and never taken for a damaged file.
TEST_F(BookFileTest, ALockedBookIsBusyAndReadAgainWhenFree) {
    for (const bool lockedAtStart : {true, false}) {
        SCOPED_TRACE(lockedAtStart ? "locked at start-up" : "locked in use");
        TSqliteFile other;
        ASSERT_EQ(other.Open(General(), SQLITE_OPEN_READWRITE), SQLITE_OK);
        if (lockedAtStart) {
            ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        }
        const QStringList messages = Open();
        if (lockedAtStart) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].contains(QStringLiteral("正被其他程序使用")))
                << messages[0].toStdString();
            EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(General())));
        } else {
            EXPECT_EQ(messages, QStringList());
            ASSERT_EQ(StartMoves(), std::vector<std::string>{"h2e2"});
            ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        }
        EXPECT_TRUE(books.BookOpen()) << "kept open, to be asked again";
        EXPECT_EQ(books.LookupBookMoves(PositionOf(kStart)), QString()) << "no error box";
        EXPECT_EQ(books.BusyBook(), General());
        EXPECT_TRUE(books.BookMoves().empty());
        EXPECT_EQ(books.ChooseBookMove(PositionOf(kStart)), 0);

        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
        EXPECT_EQ(StartMoves(), std::vector<std::string>{"h2e2"});
        EXPECT_EQ(books.BusyBook(), QString());
        books.CloseBooks();
    }
}

// A crash in the middle of a write leaves a hot journal: the book is recovered as it was before
// that write, at the first opening, instead of being refused as damaged.
TEST_F(BookFileTest, ABookLeftWithAHotJournalIsRecoveredOnOpening) {
    const QString crashed = folder.filePath(QStringLiteral("crashed.obk"));
    {
        TSqliteFile writer;
        ASSERT_EQ(writer.Open(General(), SQLITE_OPEN_READWRITE), SQLITE_OK);
        ASSERT_EQ(writer.Exec("PRAGMA cache_size = 2; BEGIN; DELETE FROM obk;"), SQLITE_OK);
        // The files as a crash leaves them: the changed pages written, the journal beside them.
        ASSERT_TRUE(QFile::exists(General() + QStringLiteral("-journal")));
        ASSERT_TRUE(QFile::copy(General(), crashed));
        ASSERT_TRUE(QFile::copy(General() + QStringLiteral("-journal"),
                                crashed + QStringLiteral("-journal")));
        ASSERT_EQ(writer.Exec("ROLLBACK"), SQLITE_OK);
    }
    {
        // Without its journal the copy has lost rows: the journal is what restores them.
        const QString bare = folder.filePath(QStringLiteral("bare.obk"));
        ASSERT_TRUE(QFile::copy(crashed, bare));
        TSqliteFile check;
        ASSERT_EQ(check.Open(bare, SQLITE_OPEN_READONLY), SQLITE_OK);
        TSqliteStatement count;
        const bool counted = count.Prepare(check, "SELECT count(*) FROM obk") == SQLITE_OK &&
                             count.Step() == SQLITE_ROW;
        ASSERT_FALSE(counted && count.ColumnInt(0) == 3001) << "the crash changed the file";
    }
    ASSERT_TRUE(QFile::remove(General()));
    ASSERT_TRUE(QFile::rename(crashed, General()));
    ASSERT_TRUE(QFile::rename(crashed + QStringLiteral("-journal"),
                              General() + QStringLiteral("-journal")));
    EXPECT_EQ(Open(), QStringList());
    EXPECT_EQ(StartMoves(), std::vector<std::string>{"h2e2"}) << "the rows before the crash";
    books.CloseBooks();
    EXPECT_FALSE(QFile::exists(General() + QStringLiteral("-journal"))) << "rolled back";
}

// A run of lookups may keep one read open; turned off, or at a write of the panel, the read
// ends and another program may write again.
TEST_F(BookFileTest, AKeptReadEndsWhenTurnedOffOrAtAWrite) {
    ASSERT_EQ(Open(), QStringList());
    TSqliteFile other;
    ASSERT_EQ(other.Open(General(), SQLITE_OPEN_READWRITE), SQLITE_OK);
    books.SetKeepReading(true);
    ASSERT_EQ(StartMoves(), std::vector<std::string>{"h2e2"});
    EXPECT_EQ(StartMoves(), std::vector<std::string>{"h2e2"});
    EXPECT_NE(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK) << "the kept read holds the file";
    books.SetKeepReading(false);
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);

    books.SetKeepReading(true);
    ASSERT_EQ(StartMoves(), std::vector<std::string>{"h2e2"});
    TBookMoveStruct record = books.NewBookMove(PositionOf(kStart), Move("h0g2"));
    ASSERT_EQ(books.InsertBookMove(PositionOf(kStart), record), QString());
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK) << "the write ended the read";
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    TSqliteStatement count;
    ASSERT_EQ(count.Prepare(other, "SELECT count(*) FROM obk"), SQLITE_OK);
    ASSERT_EQ(count.Step(), SQLITE_ROW);
    EXPECT_EQ(count.ColumnInt(0), 3002) << "the new row is committed";
}

} // namespace
