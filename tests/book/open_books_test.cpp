#include "book/book_move_model.h"
#include "book/open_books.h"
#include "book_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <tuple>

namespace {

// A program folder with up to three books made by the test.
class OpenBooksTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString PathOf(const QString& name) const { return folder.filePath(name); }
    void General(const std::vector<TStoredRow>& rows) {
        MakeBook(PathOf(TOpenBooks::kGeneralFile), rows);
    }
    void Red(const std::vector<TStoredRow>& rows) { MakeBook(PathOf(TOpenBooks::kRedFile), rows); }
    void Black(const std::vector<TStoredRow>& rows) {
        MakeBook(PathOf(TOpenBooks::kBlackFile), rows);
    }
    QStringList Open() { return books.OpenBooks(PathOf(TOpenBooks::kGeneralFile), folder.path()); }
    // The moves of the last lookup in coordinates, in the order found.
    std::vector<std::string> RealMoves() const {
        std::vector<std::string> moves;
        for (const TBookMoveEntry& entry : books.BookMoves())
            moves.push_back(MoveToCoord(entry.RealMove));
        return moves;
    }

    QTemporaryDir folder;
    TOpenBooks books;
};

TEST_F(OpenBooksTest, BookFileHoldsTheTableItsIndexAndUpperCaseKeys) {
    const TKeyTexts start = KeysOf(kStart);
    EXPECT_EQ(start.Own, QStringLiteral("628D04D7C9C144AE"));
    EXPECT_EQ(start.Mirror, start.Own) << "the start position is symmetric";
    General({{start.Own, "h2e2"}});
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(PathOf(TOpenBooks::kGeneralFile));
        ASSERT_TRUE(db.open());
        const QSqlRecord record = db.record(QStringLiteral("obk"));
        QStringList columns;
        for (int i = 0; i < record.count(); ++i)
            columns << record.fieldName(i);
        EXPECT_EQ(columns, QString("pkey move score win draw lost enable flag").split(' '));
        QSqlQuery index(db);
        ASSERT_TRUE(index.exec("select sql from sqlite_master where name = 'idx_open'"));
        ASSERT_TRUE(index.next());
        EXPECT_EQ(index.value(0).toString(), QStringLiteral("CREATE INDEX idx_open ON obk (pkey)"));
        QSqlQuery move(db);
        ASSERT_TRUE(move.exec("select move from obk"));
        ASSERT_TRUE(move.next());
        EXPECT_EQ(move.value(0).toInt(), 0xAAA7) << "h2e2 is stored as source * 256 + target";
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
}

// Rows stored under a position's own key are read as they are; rows stored only under its
// mirror key are mirrored back, and keep their stored move and key.
TEST_F(OpenBooksTest, MirrorRuleBothWays) {
    struct Case {
        const char* Fen;
        const char* StoredUnder; // fen whose own key holds the rows
        const char* Stored;
        const char* Real;
    };
    const Case cases[] = {
        {kKnightRight, kKnightRight, "b2e2", "b2e2"},
        {kKnightRight, kKnightLeft, "h2e2", "b2e2"}, // stored h2e2 listed as b2e2
        {kKnightLeft, kKnightRight, "b2e2", "h2e2"},
        {kKnightLeft, kKnightLeft, "h0g2", "h0g2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Fen) + " / " + c.Stored);
        QFile::remove(PathOf(TOpenBooks::kGeneralFile));
        const QString key = KeysOf(c.StoredUnder).Own;
        General({{key, c.Stored, 30}});
        ASSERT_EQ(Open(), QStringList());
        EXPECT_EQ(books.LookupBookMoves(PositionOf(c.Fen)), QString());
        ASSERT_EQ(books.BookMoves().size(), 1u);
        const TBookMoveEntry& entry = books.BookMoves()[0];
        EXPECT_EQ(MoveToCoord(entry.RealMove), c.Real);
        EXPECT_EQ(entry.StoredMove, Move(c.Stored));
        EXPECT_EQ(entry.KeyText(), key);
        EXPECT_EQ(entry.Score, 30);
        EXPECT_EQ(books.CurBookName(), QStringLiteral("OpenBook"));
        EXPECT_EQ(books.ChooseBookMove(PositionOf(c.Fen)), Move(c.Real));
        books.CloseBooks();
    }
}

TEST_F(OpenBooksTest, OwnKeyRowsHideTheMirrorKeyRows) {
    General({{KeysOf(kKnightLeft).Own, "h2e2"}, {KeysOf(kKnightRight).Own, "h0g2"}});
    ASSERT_EQ(Open(), QStringList());
    books.LookupBookMoves(PositionOf(kKnightRight));
    EXPECT_EQ(RealMoves(), std::vector<std::string>{"h0g2"});
}

// A symmetric position has one key: its rows are read as stored, never mirrored, and a move
// and its mirror image are the same move for the book.
TEST_F(OpenBooksTest, SymmetricPositionUsesOneKeyAsStored) {
    const QString key = KeysOf(kStart).Own;
    General({{key, "h2e2", 10}, {key, "b2e2", 8}, {key, "h0g2", 6}});
    ASSERT_EQ(Open(), QStringList());
    const TccPosition start = PositionOf(kStart);
    books.LookupBookMoves(start);
    EXPECT_EQ(RealMoves(), (std::vector<std::string>{"h2e2", "b2e2", "h0g2"}));
    for (const TBookMoveEntry& entry : books.BookMoves()) {
        EXPECT_EQ(entry.KeyText(), key);
        EXPECT_EQ(entry.StoredMove, entry.RealMove);
    }
    // The lookup makes no text; the panel's model writes it when a row is shown.
    TBookMoveModel model;
    model.SetRows(books.BookMoves(), start);
    EXPECT_EQ(model.MoveText(0), QStringLiteral("炮二平五"));
    EXPECT_EQ(model.MoveText(1), QStringLiteral("炮八平五"));
    EXPECT_TRUE(books.HasBookMove(start, Move("b0c2"))) << "the mirror image of the stored h0g2";
    EXPECT_FALSE(books.HasBookMove(start, Move("b0a2")));
}

// The legal enabled move with the highest score; the later of equal scores; never a negative
// score; disabled and illegal rows are passed over.
TEST_F(OpenBooksTest, ChoiceAmongEqualAndNegativeScores) {
    struct Case {
        const char* Name;
        std::vector<std::pair<const char*, std::pair<int, int>>> Rows; // move, (score, enable)
        const char* Chosen;                                            // "" for none
    };
    const Case cases[] = {
        {"equal scores: the later row", {{"h2e2", {30, 1}}, {"b2e2", {30, 1}}}, "b2e2"},
        {"highest score", {{"h2e2", {40, 1}}, {"b2e2", {30, 1}}, {"h0g2", {35, 1}}}, "h2e2"},
        {"score 0 alone is still played", {{"h0g2", {0, 1}}}, "h0g2"},
        {"a negative score never", {{"h0g2", {-5, 1}}}, ""},
        {"negative beside zero", {{"h2e2", {-1, 1}}, {"h0g2", {0, 1}}}, "h0g2"},
        {"disabled rows are only listed", {{"h2e2", {90, 0}}, {"h0g2", {3, 1}}}, "h0g2"},
        {"any non-zero enable value", {{"h2e2", {90, 2}}, {"h0g2", {3, 1}}}, "h2e2"},
        {"an illegal row is skipped", {{"h2h8", {99, 1}}, {"h0g2", {3, 1}}}, "h0g2"},
        {"nothing enabled", {{"h2e2", {9, 0}}}, ""},
    };
    const QString key = KeysOf(kStart).Own;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(PathOf(TOpenBooks::kGeneralFile));
        std::vector<TStoredRow> rows;
        for (const auto& [move, numbers] : c.Rows)
            rows.push_back({key, move, numbers.first, numbers.second});
        General(rows);
        ASSERT_EQ(Open(), QStringList());
        const TccPosition start = PositionOf(kStart);
        books.LookupBookMoves(start);
        EXPECT_EQ(books.BookMoves().size(), c.Rows.size());
        const int chosen = books.ChooseBookMove(start);
        EXPECT_EQ(chosen == 0 ? std::string() : MoveToCoord(chosen), c.Chosen);
        books.CloseBooks();
    }
}

TEST_F(OpenBooksTest, OldRowsAreNotChosenWhereTheyAreIllegal) {
    General({{KeysOf(kStart).Own, "h2e2", 10}});
    ASSERT_EQ(Open(), QStringList());
    books.LookupBookMoves(PositionOf(kStart));
    EXPECT_EQ(books.ChooseBookMove(PositionOf(kAfterCannon)), 0)
        << "the list of an earlier lookup holds no legal Black move";
}

// Which book answers, with BookAuto and with side books present or missing. There is no
// fall-back from a side book to the general book.
TEST_F(OpenBooksTest, BookAutoWithMissingSideBooks) {
    struct Case {
        const char* Name;
        bool Auto;
        const char* Fen;
        bool RedBook, BlackBook;
        const char* Caption;
        const char* Answer; // database name of the rows found, "" for none
        std::vector<std::string> Moves;
    };
    const Case cases[] = {
        {"auto off: general", false, kStart, true, true, "综合开局库", "OpenBook", {"h2e2"}},
        {"auto on, Red: Red book", true, kStart, true, true, "红优开局库", "OpenBookRed", {"h0g2"}},
        {"auto on, Black: Black book",
         true,
         kAfterCannon,
         true,
         true,
         "黑优开局库",
         "OpenBookBlack",
         {"h9g7"}},
        {"auto on, no Black book: general",
         true,
         kAfterCannon,
         true,
         false,
         "综合开局库",
         "OpenBook",
         {"b9c7"}},
        {"auto on, no Red book: general",
         true,
         kStart,
         false,
         true,
         "综合开局库",
         "OpenBook",
         {"h2e2"}},
    };
    const QString start = KeysOf(kStart).Own, cannon = KeysOf(kAfterCannon).Own;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const QString& file :
             {TOpenBooks::kGeneralFile, TOpenBooks::kRedFile, TOpenBooks::kBlackFile})
            QFile::remove(PathOf(file));
        General({{start, "h2e2"}, {cannon, "b9c7"}});
        if (c.RedBook)
            Red({{start, "h0g2"}});
        if (c.BlackBook)
            Black({{cannon, "h9g7"}});
        ASSERT_EQ(Open(), QStringList()) << "a missing side book is no message";
        books.SetBookAuto(c.Auto);
        books.LookupBookMoves(PositionOf(c.Fen));
        EXPECT_EQ(books.TypeCaption(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(books.CurBookName(), QString::fromUtf8(c.Answer));
        EXPECT_EQ(RealMoves(), c.Moves);
        books.CloseBooks();
    }
}

TEST_F(OpenBooksTest, RedBookWithoutThePositionGivesNothingEvenWhenTheGeneralBookKnowsIt) {
    General({{KeysOf(kStart).Own, "h2e2"}});
    Red({{KeysOf(kAfterCannon).Own, "h9g7"}});
    ASSERT_EQ(Open(), QStringList());
    books.SetBookAuto(true);
    books.LookupBookMoves(PositionOf(kStart));
    EXPECT_EQ(books.TypeCaption(), QStringLiteral("红优开局库"));
    EXPECT_TRUE(books.BookMoves().empty());
    EXPECT_EQ(books.CurBookName(), QStringLiteral("OpenBook"))
        << "writes then go to the general book";
    EXPECT_EQ(books.ChooseBookMove(PositionOf(kStart)), 0);
}

// Without the general book, a side book still serves its side; lookups that would ask the
// closed general book find nothing, and nothing raises.
TEST_F(OpenBooksTest, MissingGeneralBookIsReportedOnceAndAnswersNothing) {
    Red({{KeysOf(kStart).Own, "h0g2"}});
    EXPECT_EQ(Open(), QStringList{QStringLiteral("开局库文件op_book.obk不存在。")});
    EXPECT_FALSE(books.BookOpen());
    EXPECT_TRUE(books.RedBookOpen());
    EXPECT_TRUE(books.IsBookUsable(tcc::kRed));
    EXPECT_FALSE(books.IsBookUsable(tcc::kBlack));
    const TccPosition start = PositionOf(kStart);
    EXPECT_EQ(books.LookupBookMoves(start), QString());
    EXPECT_TRUE(books.BookMoves().empty()) << "BookAuto is off: the closed general book asked";
    EXPECT_EQ(books.ChooseBookMove(start), 0);
    EXPECT_FALSE(books.HasBookMove(start, Move("h2e2")));
    books.SetBookAuto(true);
    books.LookupBookMoves(start);
    EXPECT_EQ(RealMoves(), std::vector<std::string>{"h0g2"});
    EXPECT_FALSE(QFileInfo::exists(PathOf(TOpenBooks::kGeneralFile))) << "no book is created";
}

// A file that is no book is reported with its name, left out, and never written.
TEST_F(OpenBooksTest, DamagedOrForeignBooksAreReportedAndNeverWritten) {
    struct Case {
        const char* Name;
        std::function<void(const QString&)> Make;
    };
    const auto sqlite = [](const QString& path, const QString& statement) {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(statement));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    };
    const auto bytes = [](const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    const Case cases[] = {
        {"not a database", [&](const QString& p) { bytes(p, QByteArray(3000, 'x')); }},
        {"an empty file", [&](const QString& p) { bytes(p, {}); }},
        {"a database without the table",
         [&](const QString& p) { sqlite(p, "CREATE TABLE conn (id INTEGER)"); }},
        {"a table without a column",
         [&](const QString& p) {
             sqlite(p, "CREATE TABLE obk (pkey VARCHAR(16), move INTEGER, score INTEGER, "
                       "win INTEGER, draw INTEGER, lost INTEGER, enable INTEGER)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const QString& file : {TOpenBooks::kGeneralFile, TOpenBooks::kRedFile})
            QFile::remove(PathOf(file));
        c.Make(PathOf(TOpenBooks::kGeneralFile));
        Red({{KeysOf(kStart).Own, "h0g2"}});
        const QByteArray before = [&] {
            QFile file(PathOf(TOpenBooks::kGeneralFile));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
        }();
        const QStringList messages = Open();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(
            messages[0].contains(QDir::toNativeSeparators(PathOf(TOpenBooks::kGeneralFile))))
            << messages[0].toStdString();
        EXPECT_FALSE(books.BookOpen());
        EXPECT_TRUE(books.RedBookOpen()) << "the other books still open";
        const TccPosition start = PositionOf(kStart);
        EXPECT_EQ(books.LookupBookMoves(start), QString());
        TBookMoveStruct record = books.NewBookMove(start, Move("h2e2"));
        EXPECT_FALSE(books.InsertBookMove(start, record).isEmpty()) << "no write to a closed book";
        books.CloseBooks();
        QFile file(PathOf(TOpenBooks::kGeneralFile));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2) << "no file beside it";
    }
}

// Writes go to the book that answered; a new row is stored under the mirror key, mirrored,
// unless the general book knows the position by its own key.
TEST_F(OpenBooksTest, NewRowsAreStoredInTheOrientationTheGeneralBookUses) {
    struct Case {
        const char* Name;
        std::vector<TStoredRow> General;
        const char* Fen;
        const char* Added;
        bool UnderOwnKey;
    };
    const QString right = KeysOf(kKnightRight).Own;
    const Case cases[] = {
        {"unknown position: mirror key", {}, kKnightRight, "b2e2", false},
        {"known by own key", {{right, "h0g2"}}, kKnightRight, "b2e2", true},
        {"symmetric position: as made", {}, kStart, "h2e2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(PathOf(TOpenBooks::kGeneralFile));
        General(c.General);
        ASSERT_EQ(Open(), QStringList());
        const TccPosition position = PositionOf(c.Fen);
        books.LookupBookMoves(position);
        const int move = Move(c.Added);
        ASSERT_FALSE(books.HasBookMove(position, move));
        TBookMoveStruct record = books.NewBookMove(position, move);
        EXPECT_EQ(record.Score, 2);
        EXPECT_EQ(record.Win, 1);
        EXPECT_EQ(record.Enable, 1);
        record.Score = 77;
        ASSERT_EQ(books.InsertBookMove(position, record), QString());
        EXPECT_TRUE(books.HasBookMove(position, move));
        books.LookupBookMoves(position);
        const auto added = std::find_if(books.BookMoves().begin(), books.BookMoves().end(),
                                        [&](const TBookMoveEntry& e) { return e.Score == 77; });
        ASSERT_NE(added, books.BookMoves().end());
        EXPECT_EQ(added->RealMove, move) << "found as made, whichever key holds it";
        const TKeyTexts keys = KeysOf(c.Fen);
        EXPECT_EQ(added->KeyText(), c.UnderOwnKey ? keys.Own : keys.Mirror);
        EXPECT_EQ(added->StoredMove, c.UnderOwnKey ? move : MirrorMove(move));
        EXPECT_EQ(added->Flag, 2);

        // Editing and deleting address the stored row.
        TBookMoveStruct edit{added->KeyText(), QString(), added->StoredMove, 5, 6, 7, 8, 0, 2,
                             added->BookPath};
        ASSERT_EQ(books.UpdateBookMove(edit), QString());
        books.LookupBookMoves(position);
        const auto edited =
            std::find_if(books.BookMoves().begin(), books.BookMoves().end(),
                         [&](const TBookMoveEntry& e) { return e.RealMove == move; });
        ASSERT_NE(edited, books.BookMoves().end());
        EXPECT_EQ(std::tie(edited->Score, edited->Win, edited->Draw, edited->Lost, edited->Enable),
                  std::make_tuple(5, 6, 7, 8, 0));
        TBookMoveStruct gone;
        gone.KeyText = edited->KeyText();
        gone.StoredMove = edited->StoredMove;
        gone.BookPath = edited->BookPath;
        ASSERT_EQ(books.DeleteBookMove(gone), QString());
        EXPECT_FALSE(books.HasBookMove(position, move));
        books.CloseBooks();
    }
}

// A move added to a side book is stored as that book holds the position, whatever the general
// book does, so that the lookup finds it beside the book's other moves.
TEST_F(OpenBooksTest, ASideBookKeepsItsOwnOrientationForNewRows) {
    General({{KeysOf(kKnightRight).Own, "h0g2"}});
    Red({{KeysOf(kKnightRight).Mirror, "b0c2"}});
    ASSERT_EQ(Open(), QStringList());
    books.SetBookAuto(true);
    const TccPosition position = PositionOf(kKnightRight);
    books.LookupBookMoves(position);
    ASSERT_EQ(RealMoves(), std::vector<std::string>{"h0g2"}) << "the Red book, mirrored";
    const TBookMoveStruct record = books.NewBookMove(position, Move("b2e2"));
    EXPECT_EQ(record.BookPath, PathOf(TOpenBooks::kRedFile));
    ASSERT_EQ(books.InsertBookMove(position, record), QString());
    books.LookupBookMoves(position);
    std::vector<std::string> moves = RealMoves();
    std::sort(moves.begin(), moves.end());
    EXPECT_EQ(moves, (std::vector<std::string>{"b2e2", "h0g2"}));
    for (const TBookMoveEntry& entry : books.BookMoves())
        EXPECT_EQ(entry.KeyText(), KeysOf(kKnightRight).Mirror);
    books.SetBookAuto(false);
    books.LookupBookMoves(position);
    EXPECT_EQ(RealMoves(), std::vector<std::string>{"h0g2"}) << "the general book is untouched";
}

// With variety the enabled legal moves are drawn by score: a move is played about as often as
// its share of the scores, a move of score 0 or a disabled one never, and one seed draws the
// same openings again. Without it the best is always played.
TEST_F(OpenBooksTest, VarietyDrawsTheEnabledMovesByScore) {
    const QString key = KeysOf(kStart).Own;
    General({{key, "h2e2", 30}, {key, "h0g2", 10}, {key, "c3c4", 0}, {key, "b2e2", 90, 0}});
    ASSERT_EQ(Open(), QStringList());
    const TccPosition start = PositionOf(kStart);
    books.LookupBookMoves(start);
    EXPECT_EQ(books.ChooseBookMove(start), Move("h2e2")) << "variety is off by default";
    books.SetVariety(true);
    const auto draw = [&](uint64_t seed, int count) {
        books.SeedVariety(seed);
        std::vector<int> moves;
        for (int i = 0; i < count; ++i)
            moves.push_back(books.ChooseBookMove(start));
        return moves;
    };
    const std::vector<int> drawn = draw(7, 4000);
    const auto times = [&](const char* move) {
        return std::count(drawn.begin(), drawn.end(), Move(move));
    };
    EXPECT_EQ(times("h2e2") + times("h0g2"), 4000) << "only moves with a score";
    EXPECT_GT(times("h2e2"), 2800);
    EXPECT_LT(times("h2e2"), 3200) << "three in four";
    EXPECT_EQ(draw(7, 50), std::vector<int>(drawn.begin(), drawn.begin() + 50)) << "seeded";
    books.SetVariety(false);
    EXPECT_EQ(books.ChooseBookMove(start), Move("h2e2"));
}

// A book whose pages break only when read is told once, then left closed.
TEST_F(OpenBooksTest, ABookThatFailsWhenReadIsToldOnceAndClosed) {
    const QString key = KeysOf(kStart).Own;
    std::vector<TStoredRow> rows;
    for (int i = 0; i < 3000; ++i) // enough rows for the table and index to span many pages
        rows.push_back({QStringLiteral("%1").arg(i, 16, 16, QLatin1Char('0')).toUpper(), "h0g2"});
    rows.push_back({key, "h2e2"});
    General(rows);
    {
        QFile file(PathOf(TOpenBooks::kGeneralFile));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_GT(file.size(), 8 * 4096);
        for (qint64 page = 2; page * 4096 < file.size(); ++page) { // all but the schema page
            file.seek(page * 4096);
            file.write(QByteArray(4096, '\xA5'));
        }
    }
    ASSERT_EQ(Open(), QStringList()) << "the schema still reads";
    const QString error = books.LookupBookMoves(PositionOf(kStart));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(PathOf(TOpenBooks::kGeneralFile))))
        << error.toStdString();
    EXPECT_FALSE(books.BookOpen());
    EXPECT_EQ(books.LookupBookMoves(PositionOf(kStart)), QString()) << "told only once";
    EXPECT_TRUE(books.BookMoves().empty());
}

} // namespace
