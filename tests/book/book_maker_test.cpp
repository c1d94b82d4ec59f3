#include "book/book_maker.h"
#include "book/open_books.h"
#include "book/sqlite_file.h"
#include "book_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

namespace {

// A game from the start position through moves in coordinates.
TccPosition Game(std::initializer_list<const char*> moves) {
    TccPosition game = PositionOf(kStart);
    for (const char* move : moves)
        EXPECT_TRUE(game.RecordMove(Move(move))) << move;
    return game;
}

// The counted statistics of a move from a position (found under either key).
CBookMove StatsOf(const TccBook& book, const char* fen, const char* move) {
    const TccPosition position = PositionOf(fen);
    const TPositionKeys keys = ComputePositionKeys(position.m_Pieces, position.m_Side);
    if (const auto own = book.Find(keys.Key, Move(move)))
        return *own;
    return book.Find(keys.MirrorKey, MirrorMove(Move(move))).value_or(CBookMove{});
}

// A game from a position through moves in coordinates.
TccPosition GameFrom(const char* fen, std::initializer_list<const char*> moves) {
    TccPosition game = PositionOf(fen);
    for (const char* move : moves)
        EXPECT_TRUE(game.RecordMove(Move(move))) << move;
    return game;
}

// Results are counted for the side that made each move: a Black win is a loss for every Red
// move and a win for every Black move, also in a game that starts with Black to move.
TEST(BookMakerTest, ResultsAreCountedBySide) {
    struct Case {
        int RedResult;
        int RedWins, RedDraws, RedLosses, RedPoints;
        int BlackWins, BlackDraws, BlackLosses, BlackPoints;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 2, 0, 0, 1, 0},
        {-1, 0, 0, 1, 0, 1, 0, 0, 2},
        {0, 0, 1, 0, 1, 0, 1, 0, 1},
    };
    constexpr const char* kAfterKnight = // h2e2 h9g7 played: Red to move
        "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.RedResult);
        TccBook blackFirst;
        blackFirst.AddGame(GameFrom(kAfterCannon, {"h9g7", "h0g2"}), c.RedResult);
        const CBookMove first = StatsOf(blackFirst, kAfterCannon, "h9g7");
        const CBookMove reply = StatsOf(blackFirst, kAfterKnight, "h0g2");
        EXPECT_EQ(std::tie(first.Games, first.Wins, first.Draws, first.Losses, first.Points),
                  std::make_tuple(1, c.BlackWins, c.BlackDraws, c.BlackLosses, c.BlackPoints))
            << "Black's first move of a Black-first game";
        EXPECT_EQ(std::tie(reply.Games, reply.Wins, reply.Draws, reply.Losses, reply.Points),
                  std::make_tuple(1, c.RedWins, c.RedDraws, c.RedLosses, c.RedPoints));

        TccBook book;
        book.AddGame(Game({"h2e2", "h9g7", "h0g2"}), c.RedResult);
        const CBookMove red = StatsOf(book, kStart, "h2e2");
        const CBookMove black = StatsOf(book, kAfterCannon, "h9g7");
        EXPECT_EQ(std::tie(red.Games, red.Wins, red.Draws, red.Losses, red.Points),
                  std::make_tuple(1, c.RedWins, c.RedDraws, c.RedLosses, c.RedPoints));
        EXPECT_EQ(std::tie(black.Games, black.Wins, black.Draws, black.Losses, black.Points),
                  std::make_tuple(1, c.BlackWins, c.BlackDraws, c.BlackLosses, c.BlackPoints));
        EXPECT_EQ(std::tie(red.Ply, black.Ply, first.Ply, reply.Ply), std::make_tuple(1, 2, 1, 2))
            << "plies count from each game's first move, whoever makes it";
    }
}

// A position and its mirror image are counted together, in the orientation met first; in the
// symmetric start position a move and its mirror image are one move.
TEST(BookMakerTest, MirrorImagesAreCountedTogether) {
    TccBook book;
    book.AddGame(Game({"h2e2", "h9g7"}), 1);
    book.AddGame(Game({"b2e2", "b9c7"}), 0);
    EXPECT_EQ(book.Positions(), 2u);
    const TccPosition start = PositionOf(kStart);
    const uint64_t startKey = ComputePositionKeys(start.m_Pieces, start.m_Side).Key;
    EXPECT_TRUE(book.Find(startKey, Move("h2e2")).has_value());
    EXPECT_FALSE(book.Find(startKey, Move("b2e2")).has_value()) << "one move, as met first";
    EXPECT_EQ(StatsOf(book, kStart, "h2e2").Games, 2);
    const CBookMove reply = StatsOf(book, kAfterCannon, "h9g7");
    EXPECT_EQ(std::tie(reply.Games, reply.Wins, reply.Draws, reply.Losses),
              std::make_tuple(2, 0, 1, 1));
}

TEST(BookMakerTest, MaxPlyLimitsTheMovesTaken) {
    for (const auto& [maxPly, positions] : {std::pair{1, 1u}, {2, 2u}, {300, 3u}}) {
        TccBook book;
        book.MaxPly = maxPly;
        book.AddGame(Game({"h2e2", "h9g7", "h0g2"}), 1);
        EXPECT_EQ(book.Positions(), positions) << maxPly;
    }
}

// The thresholds of the band of the ply where the move was first met decide enable.
TEST(BookMakerTest, ThreeThresholdBands) {
    struct Case {
        int Ply, Games, Wins, Points;
        bool Enabled;
    };
    const Case cases[] = {
        {1, 60, 35, 90, false}, // 35 wins, 20 draws, 5 losses
        {1, 60, 45, 100, true}, // 45 wins, 10 draws, 5 losses
        {2, 50, 30, 100, true}, {2, 49, 30, 100, false}, {2, 50, 29, 100, false},
        {3, 5, 3, 8, true},     {10, 5, 3, 7, false},    {10, 4, 3, 8, false},
        {11, 3, 2, 5, true},    {11, 3, 1, 5, false},    {40, 2, 2, 5, false},
    };
    TccBook book;
    for (const Case& c : cases) {
        CBookMove move;
        move.Ply = c.Ply;
        move.Games = c.Games;
        move.Wins = c.Wins;
        move.Points = c.Points;
        EXPECT_EQ(book.IsEnabled(move), c.Enabled) << c.Ply << " " << c.Games << " " << c.Wins;
    }
    // The band is that of the first meeting, also when later games reach the move earlier.
    book.AddMove(7, 8, 0x1234, 0x1235, 1, 0, 11);
    book.AddMove(7, 8, 0x1234, 0x1235, 1, 0, 3);
    ASSERT_TRUE(book.Find(7, 0x1234).has_value());
    EXPECT_EQ(book.Find(7, 0x1234)->Ply, 11);
    EXPECT_EQ(book.Find(7, 0x1234)->Games, 2);
}

TEST(BookMakerTest, ResultTexts) {
    struct Case {
        const char* Text;
        bool UnknownIsDraw;
        std::optional<int> Result;
    };
    const Case cases[] = {
        {"1-0", false, 1}, {" 0-1 ", false, -1}, {"1/2-1/2", false, 0},
        {"*", false, {}},  {"*", true, 0},       {"", true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RedResult(c.Text, c.UnknownIsDraw), c.Result) << c.Text;
}

// Every counted move is written with its numbers, enabled or not, with the index after them;
// the lookup finds the rows.
TEST(BookMakerTest, WrittenBookIsReadByTheLookup) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("new.obk"));
    TccBook book;
    book.Bands[0] = {1, 1, 2};
    book.AddGame(Game({"h2e2", "h9g7"}), 1);
    book.AddGame(Game({"h2e2", "b9c7"}), -1);
    for (uint64_t key = 1; key <= 2500; ++key) // filler positions beyond two commits
        book.AddMove(key, key, 0x1234, 0x1234, 0, 0, 20);
    {
        TSqliteFile file;
        bool created = false;
        ASSERT_EQ(CreateBookFile(path, file, created), QString());
        EXPECT_TRUE(created);
        int progressed = 0;
        ASSERT_EQ(book.WriteBook(file,
                                 [&](int done, int total) {
                                     progressed = done;
                                     EXPECT_EQ(total, 2502);
                                 }),
                  QString());
        EXPECT_EQ(progressed, 2502);
        EXPECT_EQ(book.PositionCount, 2502);
        EXPECT_EQ(book.MoveCount, 2503);
        EXPECT_EQ(book.Positions(), 0u) << "released once written";
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "made");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery index(db);
        ASSERT_TRUE(index.exec("select count(*) from sqlite_master where name = 'idx_open'"));
        ASSERT_TRUE(index.next());
        EXPECT_EQ(index.value(0).toInt(), 1) << "the index is built after the rows";
    }
    QSqlDatabase::removeDatabase(QStringLiteral("made"));

    TOpenBooks books;
    ASSERT_EQ(books.OpenBooks(path, folder.path()), QStringList());
    books.LookupBookMoves(PositionOf(kStart));
    ASSERT_EQ(books.BookMoves().size(), 1u);
    const TBookMoveEntry& first = books.BookMoves()[0];
    EXPECT_EQ(std::tie(first.Score, first.Win, first.Draw, first.Lost, first.Enable, first.Flag),
              std::make_tuple(2, 1, 0, 1, 1, 2));
    books.LookupBookMoves(PositionOf(kAfterCannon));
    ASSERT_EQ(books.BookMoves().size(), 2u);
    std::map<std::string, int> enabled;
    for (const TBookMoveEntry& reply : books.BookMoves())
        enabled[MoveToCoord(reply.RealMove)] = reply.Enable;
    EXPECT_EQ(enabled, (std::map<std::string, int>{{"h9g7", 0}, {"b9c7", 1}}))
        << "Black lost with h9g7: no win";
}

TEST(BookMakerTest, AnExistingBookFileIsNeverTouched) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("new.obk"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    TSqliteFile maker;
    bool created = true;
    const QString error = CreateBookFile(path, maker, created);
    EXPECT_FALSE(created);
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));
}

// Folders depth first, each folder's files by name; a link back up is not followed again.
TEST(BookMakerTest, GameFilesAreListedOnceDespiteFolderLinks) {
    QTemporaryDir root;
    QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("a/deep")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("b")));
    for (const char* name :
         {"top.pgn", "notes.txt", "a/one.pgn", "a/deep/two.PGN", "b/three.pgn"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(root.path(), dir.filePath(QStringLiteral("a/deep/loop"))));
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("b")), dir.filePath(QStringLiteral("a/toB"))));
    QStringList relative;
    for (const QString& file : ListGameFiles(root.path(), QStringLiteral("*.pgn"), true))
        relative << dir.relativeFilePath(file);
    EXPECT_EQ(relative, (QStringList{"top.pgn", "a/one.pgn", "a/deep/two.PGN", "a/toB/three.pgn"}))
        << "b was listed through the link met first";
    EXPECT_EQ(ListGameFiles(root.path(), QStringLiteral("*.pgn"), false),
              QStringList{dir.filePath("top.pgn")});
    // Cancelled after the first folders are seen, the listing stops before the rest.
    int asked = 0;
    EXPECT_EQ(
        ListGameFiles(root.path(), QStringLiteral("*.pgn"), true, [&] { return ++asked > 2; }),
        QStringList());
    EXPECT_GT(asked, 2);
}

} // namespace
