// Files of many games: the index of their games in one pass, and loading one game of it.

#include "qt_printers.h"
#include "records/move_tree.h"
#include "records/pgn_index.h"
#include "records_test_util.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// A note before the games, a comment whose GB bytes hold a "}" inside a character (亇), a game
// whose variation is never closed, tags in any case and a glyph glued to a move.
const QString kGames = QStringLiteral(
    "Note before the games\n"
    "[Event \"一\"]\n[red \"甲\"]\n[Black \"乙\"]\n[Date \"2026.12.13\"]\n[Result \"1-0\"]\n\n"
    "1. 炮二平五 {亇 [x] 1-0} 马８进７ (1... 马２进３ 2. 马二进三) 2. 马二进三 1-0\n\n"
    "[Event \"二\"]\n1. 兵七进一 ( 1. 炮二平五\n"
    "[EVENT \"三\"]\n[Result \"*\"]\n1. 马二进三 马８进７!\n");

struct TExpectedGame {
    std::string Event, Red, Black, Date, Result;
    int Plies;
    std::string Coords;
};

const TExpectedGame kExpected[] = {
    {"一", "甲", "乙", "2026.12.13", "1-0", 3, "h2e2 h9g7 h0g2"},
    {"二", "", "", "", "", 1, "c3c4"},
    {"三", "", "", "", "*", 2, "h0g2 h9g7"},
};

class PgnIndex : public testing::TestWithParam<const char*> {};

TEST_P(PgnIndex, FindsEveryGameAndLoadsEachOnItsOwn) {
    const QByteArray bytes = Encoded(kGames, GetParam(), QStringLiteral("\r\n"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("games.pgn"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    TPgnIndex index;
    ASSERT_EQ(IndexPgnFile(path, index), QString());
    EXPECT_EQ(index.Encoding, std::string(GetParam()) == "UTF-8" ? TRecordEncoding::Utf8
                                                                 : TRecordEncoding::Gb18030);
    ASSERT_EQ(index.Games.size(), std::size(kExpected));
    qint64 end = index.Games.front().Offset;
    for (size_t k = 0; k < index.Games.size(); ++k) {
        const TPgnGameEntry& entry = index.Games[k];
        const TExpectedGame& expected = kExpected[k];
        EXPECT_EQ(entry.Offset, end) << k; // the games follow each other
        end = entry.Offset + entry.Length;
        EXPECT_TRUE(bytes.mid(entry.Offset).startsWith("[")) << k;
        EXPECT_EQ(entry.Event, expected.Event);
        EXPECT_EQ(entry.Red, expected.Red);
        EXPECT_EQ(entry.Black, expected.Black);
        EXPECT_EQ(entry.Date, expected.Date);
        EXPECT_EQ(entry.Result, expected.Result);
        EXPECT_EQ(entry.Plies, expected.Plies) << k;

        TccPosition game;
        TMoveTree tree;
        const TRecordLoad load = LoadPgnGame(index, int(k), game, &tree);
        ASSERT_TRUE(load.Ok) << k;
        EXPECT_EQ(Coords(game), expected.Coords);
        EXPECT_EQ(game.m_Event, expected.Event);
    }
    EXPECT_EQ(end, bytes.size());

    TccPosition game = Played(kStartFen, "b0c2");
    EXPECT_FALSE(LoadPgnGame(index, 3, game, nullptr).Ok);
    EXPECT_EQ(Coords(game), "b0c2");
}

INSTANTIATE_TEST_SUITE_P(Encodings, PgnIndex, testing::Values("UTF-8", "GB18030"));

TEST(PgnIndex, TheFifteenGamesOfASharedFileLoadWithTheirCountedPlies) {
    const QString path =
        QStringLiteral(TESSALY_TEST_DATA_DIR "/games/wukong-xqdb-sample/xqdb_traditional.pgn");
    TPgnIndex index;
    ASSERT_EQ(IndexPgnFile(path, index), QString());
    ASSERT_EQ(index.Games.size(), 15u);
    // A byte-order mark before the first tag is no note before the game.
    TPgnIndex bom = IndexPgnBytes("\xEF\xBB\xBF[Event \"e\"]\n1. 炮二平五\n");
    ASSERT_EQ(bom.Games.size(), 1u);
    EXPECT_EQ(bom.Games[0].Event, "e");
    for (size_t k = 0; k < index.Games.size(); ++k) {
        TccPosition game;
        const TRecordLoad load = LoadPgnGame(index, int(k), game, nullptr);
        ASSERT_TRUE(load.Ok) << k;
        EXPECT_EQ(load.MovesKept, index.Games[k].Plies) << k;
        EXPECT_EQ(game.m_Red, index.Games[k].Red);
    }
}

TEST(PgnIndex, FilesWithoutAGameAreRefused) {
    QTemporaryDir dir;
    for (const QByteArray& text : {QByteArray(), QByteArray("just a note\n")}) {
        const QString path = dir.filePath(QStringLiteral("none.pgn"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        TPgnIndex index;
        EXPECT_EQ(IndexPgnFile(path, index),
                  QStringLiteral("文件(%1)不是有效的pgn文件,或者着法列表为空。").arg(path));
        EXPECT_TRUE(index.Games.empty());
    }
    TPgnIndex index;
    EXPECT_FALSE(IndexPgnFile(dir.filePath(QStringLiteral("missing.pgn")), index).isEmpty());
}

} // namespace
