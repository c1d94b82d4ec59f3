#include "book/book_game_reader.h"
#include "book/book_pgn_reader.h"
#include "book_fixture.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

// The book's own replay of a PGN record counts exactly what the records' loader reads: the same
// games accepted, results, starts, plies and keys, in any of the encodings the loader takes.
TEST(BookPgnReaderTest, CountsWhatTheRecordsLoaderReads) {
    const char* const game = "[Result \"1-0\"]\n\n1. 炮二平五 马８进７\n2. 马二进三 车９平８\n";
    struct Case {
        const char* Name;
        QString Text;
        const char* Encoding;
        int MaxPly;
        bool Ok;
        int Plies;
    };
    const QString kBlackFirstFen =
        QStringLiteral("[FEN \"%1 - - 0 1\"]\n").arg(QLatin1String(kAfterCannon));
    const Case cases[] = {
        {"UTF-8", QString::fromUtf8(game), "UTF-8", 50, true, 4},
        {"GB18030", QString::fromUtf8(game), "GB18030", 50, true, 4},
        {"Big5", QStringLiteral("[Result \"1-0\"]\n\n1. 炮二平五 馬８進７\n2. 馬二進三 車９平８\n"),
         "Big5", 50, true, 4},
        {"counted up to the ply limit", QString::fromUtf8(game), "UTF-8", 3, true, 4},
        {"Black first, 0-1",
         QStringLiteral("[Result \"0-1\"]\n") + kBlackFirstFen +
             QStringLiteral("\n1. ... 马８进７ 2. 马二进三 车９平８\n0-1\n"),
         "UTF-8", 50, true, 3},
        {"comments and variations skipped",
         QStringLiteral("[Result \"1/2-1/2\"]\n\n1. 炮二平五 {中炮} (1. 相三进五 卒７进１) "
                        "马８进７\n2. 马二进三\n"),
         "UTF-8", 50, true, 3},
        {"position alone", QStringLiteral("[FEN \"%1 - - 0 1\"]\n").arg(QLatin1String(kAfterCannon)),
         "UTF-8", 50, true, 0},
        {"illegal third ply",
         QStringLiteral("[Result \"1-0\"]\n\n1. 炮二平五 马８进７\n2. 炮五进五 车９平８\n"), "UTF-8",
         50, false, 0},
        {"unreadable move", QStringLiteral("[Result \"1-0\"]\n\n1. 你好 世界\n"), "UTF-8", 50, false,
         0},
        {"start without a red king",
         QStringLiteral("[FEN \"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBA1ABNR w\"]\n"
                        "\n1. 炮二平五\n"),
         "UTF-8", 50, false, 0},
        {"no move", QStringLiteral("[Result \"1-0\"]\n\n"), "UTF-8", 50, false, 0},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("game.pgn"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QStringEncoder encoder(c.Encoding);
        ASSERT_TRUE(encoder.isValid());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(encoder.encode(c.Text));
        file.close();

        const TBookGame mine = ReadBookPgnFile(path, c.MaxPly);
        const TBookGame loaded = ReadBookGame(path, LoadRecordedGame, c.MaxPly);
        ASSERT_EQ(mine.Ok, c.Ok) << mine.Why.toStdString();
        EXPECT_EQ(loaded.Ok, c.Ok);
        if (!c.Ok) {
            EXPECT_FALSE(mine.Why.isEmpty()) << "the log tells why";
            continue;
        }
        EXPECT_EQ(mine.Plies, c.Plies);
        EXPECT_EQ(mine.Counted.size(), size_t(std::min(c.Plies, c.MaxPly)));
        EXPECT_EQ(std::tie(mine.Result, mine.Plies, mine.StartSide, mine.Identity),
                  std::tie(loaded.Result, loaded.Plies, loaded.StartSide, loaded.Identity));
        ASSERT_EQ(mine.Counted.size(), loaded.Counted.size());
        for (size_t i = 0; i < mine.Counted.size(); ++i) {
            EXPECT_EQ(std::tie(mine.Counted[i].Key, mine.Counted[i].MirrorKey, mine.Counted[i].Move),
                      std::tie(loaded.Counted[i].Key, loaded.Counted[i].MirrorKey,
                               loaded.Counted[i].Move))
                << "ply " << i + 1;
        }
    }
    const TBookGame missing = ReadBookPgnFile(folder.filePath(QStringLiteral("missing.pgn")), 50);
    EXPECT_FALSE(missing.Ok);
    EXPECT_FALSE(missing.Why.isEmpty());
}

// A Black-first record's first ply is Black's, from the record's start.
TEST(BookPgnReaderTest, ABlackFirstRecordStartsWithBlack) {
    const std::string text = std::string("[FEN \"") + kAfterCannon + " - - 0 1\"]\n\n1. ... 马８进７\n";
    const TBookGame game = ReadBookPgn(text, 50);
    ASSERT_TRUE(game.Ok) << game.Why.toStdString();
    EXPECT_EQ(game.StartSide, tcc::kBlack);
    ASSERT_EQ(game.Counted.size(), 1u);
    const TccPosition start = PositionOf(kAfterCannon);
    EXPECT_EQ(game.Counted[0].Key, ComputePositionKeys(start.m_Pieces, start.m_Side).Key);
    EXPECT_EQ(game.Counted[0].Move, Move("h9g7"));
}

} // namespace
