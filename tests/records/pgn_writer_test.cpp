#include "qt_printers.h"
#include "records/pgn_writer.h"
#include "records/record_loader.h"
#include "records_test_util.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(PgnWriter, ThreeMovesFromTheStartSaveByteForByte) {
    const TccPosition game = Played(kStartFen, "h2e2 h9g7 h0g2");
    const QByteArray expected =
        QByteArray("[Game \"Chinese Chess\"]\r\n[Event \"\"]\r\n[Site \"\"]\r\n[Date \"\"]\r\n"
                   "[Round \"\"]\r\n[Red \"\"]\r\n[RedTeam \"\"]\r\n[Black \"\"]\r\n"
                   "[BlackTeam \"\"]\r\n"
                   "[FEN \"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w\"]\r\n"
                   "[SetUp \"1\"]\r\n[Result \"*\"]\r\n\r\n") +
        // "1. 炮二平五  马８进７" and "2. 马二进三" in GB bytes
        QByteArray::fromHex("312e20c5dab6fec6bdcee52020c2eda3b8bdf8a3b70d0a") +
        QByteArray::fromHex("322e20c2edb6febdf8c8fd0d0a");
    EXPECT_EQ(PgnBytes(game, TPgnLayout::Saved).toHex(), expected.toHex());
}

TEST(PgnWriter, AutoSaveLayoutHasOneMoveALine) {
    TccPosition game = Played(kStartFen, "h2e2 h9g7 h0g2");
    game.m_Red = "甲";
    const QStringList lines = PgnLines(game, TPgnLayout::AutoSave);
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[5], QStringLiteral("[Red \"甲\"]"));
    EXPECT_EQ(lines.mid(12), (QStringList{QString(), QStringLiteral("炮二平五"),
                                          QStringLiteral("马８进７"), QStringLiteral("马二进三")}));
}

TEST(PgnWriter, PairsStartWithTheFirstMoveWhicheverSideMadeIt) {
    const std::string blackFirst = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b";
    const TccPosition game = Played(blackFirst, "h9g7 h2e2 b9c7 b0c2");
    const QStringList lines = PgnLines(game, TPgnLayout::Saved);
    EXPECT_EQ(lines.mid(13), (QStringList{QStringLiteral("1. 马８进７  炮二平五"),
                                          QStringLiteral("2. 马２进３  马八进七")}));
}

struct TRoundTrip {
    const char* name;
    std::string fen;
    std::string coords;
    std::vector<std::string> headers; // Event .. Result
};

void PrintTo(const TRoundTrip& c, std::ostream* out) {
    *out << c.name;
}

class SaveAndReload : public testing::TestWithParam<TRoundTrip> {};

TEST_P(SaveAndReload, GivesTheSameMovesAndHeaders) {
    const TRoundTrip& c = GetParam();
    TccPosition game = Played(c.fen, c.coords);
    std::string* fields[] = {&game.m_Event, &game.m_Site,      &game.m_Date,
                             &game.m_Round, &game.m_Red,       &game.m_RedTeam,
                             &game.m_Black, &game.m_BlackTeam, &game.m_Result};
    for (size_t i = 0; i < c.headers.size(); ++i)
        *fields[i] = c.headers[i];
    game.GoTo(1); // the saved game is the whole history, wherever the current entry stands

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.pgn"));
    ASSERT_EQ(SavePgnFile(game, path), QString());
    TccPosition reloaded;
    const TRecordLoad load = LoadPgnFile(path, reloaded);
    ASSERT_TRUE(load.Ok) << load.Error.toStdString();
    EXPECT_EQ(load.CutPly, 0);
    EXPECT_EQ(Coords(reloaded), c.coords);
    EXPECT_EQ(reloaded.GetFenAt(0), game.GetFenAt(0));
    for (size_t i = 0; i < 9; ++i) {
        std::string* reread[] = {&reloaded.m_Event, &reloaded.m_Site,      &reloaded.m_Date,
                                 &reloaded.m_Round, &reloaded.m_Red,       &reloaded.m_RedTeam,
                                 &reloaded.m_Black, &reloaded.m_BlackTeam, &reloaded.m_Result};
        EXPECT_EQ(*reread[i], *fields[i]) << "header " << i;
    }
    for (int i = 1; i <= game.LastIndex(); ++i)
        EXPECT_EQ(reloaded.m_MoveList[size_t(i)].ChineseText,
                  game.m_MoveList[size_t(i)].ChineseText);
    EXPECT_EQ(reloaded.m_CurIndex, reloaded.LastIndex());
}

INSTANTIATE_TEST_SUITE_P(
    Games, SaveAndReload,
    testing::Values(TRoundTrip{"OneMove", kStartFen, "h2e2", {}},
                    TRoundTrip{"Headers",
                               kStartFen,
                               "h2e2 h9g7 h0g2 i9h9 i0h0 b9c7",
                               {"全国赛 第5轮", "北京", "2024.05.01", "5", "许银川", "广东", "吕钦",
                                "广东", "1/2-1/2"}},
                    TRoundTrip{"BlackFirstOddLength",
                               "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b",
                               "h9g7 h2e2 b9c7",
                               {"", "", "", "", "", "", "", "", "0-1"}},
                    // Tandem pieces and captures: the texts must read back to the same moves.
                    TRoundTrip{
                        "TandemRooks", "3k5/9/9/9/9/9/9/4R4/4R4/5K3 w", "e2e5 d9d8 e1e3", {}}),
    [](const testing::TestParamInfo<TRoundTrip>& info) { return std::string(info.param.name); });

TEST(PgnWriter, ALineBreakInAHeaderValueDoesNotCostTheGame) {
    TccPosition game = Played(kStartFen, "h2e2 h9g7");
    game.m_Event = "甲\r\n1-0\n[乙";
    TccPosition reloaded;
    ASSERT_TRUE(LoadPgnBytes(PgnBytes(game, TPgnLayout::Saved), {}, reloaded).Ok);
    EXPECT_EQ(Coords(reloaded), "h2e2 h9g7");
    EXPECT_EQ(reloaded.m_Event, "甲  1-0 [乙");
}

TEST(PgnWriter, SavingReplacesTheWholeOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.pgn"));
    ASSERT_TRUE(WriteAll(path, QByteArray(5000, 'x')));
    const TccPosition game = Played(kStartFen, "h2e2");
    ASSERT_EQ(SavePgnFile(game, path), QString());
    EXPECT_EQ(ReadAll(path), PgnBytes(game, TPgnLayout::Saved));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("game.pgn")});
}

TEST(PgnWriter, AFailedSaveSaysWhyAndLeavesNoFile) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    ASSERT_TRUE(WriteAll(blocker, "x"));
    const QString path = blocker + QStringLiteral("/game.pgn"); // a folder that is a file
    const QString error = SavePgnFile(Played(kStartFen, "h2e2"), path);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(ReadAll(blocker), QByteArray("x"));
}

} // namespace
