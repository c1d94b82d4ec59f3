#include "qt_printers.h"
#include "records/clipboard_text.h"
#include "records/record_loader.h"
#include "records_test_util.h"

namespace {

const std::string kBlackFirst = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b";

struct TListCase {
    const char* name;
    std::string fen;
    std::string coords;
};

void PrintTo(const TListCase& c, std::ostream* out) {
    *out << c.name;
}

class GameList : public testing::TestWithParam<TListCase> {};

TEST_P(GameList, CopyThenPasteGivesTheSameGame) {
    const TListCase& c = GetParam();
    TccPosition game = Played(c.fen, c.coords);
    game.GoTo(1);
    const QString text = GameListClipText(game);
    TccPosition pasted;
    const TRecordLoad load = LoadGameListText(text, pasted);
    ASSERT_TRUE(load.Ok) << text.toStdString();
    EXPECT_EQ(Coords(pasted), c.coords);
    EXPECT_EQ(pasted.GetFenAt(0), game.GetFenAt(0));
    EXPECT_EQ(pasted.m_CurIndex, pasted.LastIndex());
}

INSTANTIATE_TEST_SUITE_P(
    Games, GameList,
    testing::Values(TListCase{"FromTheStart", kStartFen, "h2e2 h9g7 h0g2 i9h9"},
                    TListCase{"BlackFirst", kBlackFirst, "h9g7 h2e2 b9c7"},
                    TListCase{"Endgame", "3k5/9/9/9/9/9/9/9/4R4/4K4 w", "e1e2 d9d8 e2d2"}),
    [](const testing::TestParamInfo<TListCase>& info) { return std::string(info.param.name); });

TEST(GameList, TheTextIsTheStartFenAndOneMoveALine) {
    const TccPosition game = Played(kStartFen, "h2e2 h9g7");
    EXPECT_EQ(GameListClipText(game),
              QStringLiteral("[FEN \"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR "
                             "w\"]\n炮二平五\n马８进７\n"));
}

TEST(GameList, APastedListGetsTheLegalityPassOfAFile) {
    TccPosition game = Played(kStartFen, "b0c2");
    const TRecordLoad cut =
        LoadGameListText(QStringLiteral("炮二平五\n马８进７\n车一进五\n马二进三\n"), game);
    ASSERT_TRUE(cut.Ok);
    EXPECT_EQ(Coords(game), "h2e2 h9g7");
    EXPECT_EQ(cut.CutPly, 3);

    const TRecordLoad refused = LoadGameListText(QStringLiteral("车一进五\n马８进７\n"), game);
    EXPECT_FALSE(refused.Ok);
    EXPECT_EQ(refused.Error, QStringLiteral("棋谱格式不正确"));
    EXPECT_EQ(Coords(game), "h2e2 h9g7"); // untouched
    EXPECT_FALSE(LoadGameListText(QStringLiteral("hello"), game).Ok);
    EXPECT_FALSE(LoadGameListText(QStringLiteral("[FEN \"9/9\"]\n炮二平五\n"), game).Ok);
}

TEST(PositionText, CopyGivesTheCurrentEntry) {
    TccPosition game = Played(kStartFen, "h2e2 h9g7");
    game.GoTo(1);
    EXPECT_EQ(PositionClipText(game),
              QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b"));
}

struct TPasteCase {
    QString text;
    bool ok;
    const char* fen; // the checked text when ok
};

void PrintTo(const TPasteCase& c, std::ostream* out) {
    *out << c.text.left(40).toStdString();
}

class PastePosition : public testing::TestWithParam<TPasteCase> {};

TEST_P(PastePosition, ChecksThePastedText) {
    const TPasteCase& c = GetParam();
    std::string fen = "unchanged";
    QString error;
    EXPECT_EQ(ReadPositionText(c.text, fen, error), c.ok) << c.text.toStdString();
    if (c.ok) {
        EXPECT_EQ(fen, c.fen);
        EXPECT_TRUE(error.isEmpty());
    } else {
        EXPECT_EQ(fen, "unchanged");
        EXPECT_TRUE(error.startsWith(u"无效的FEN串: ")) << error.toStdString();
    }
}

const QString kStart = QString::fromStdString(kStartFen);

INSTANTIATE_TEST_SUITE_P(
    Texts, PastePosition,
    testing::Values(
        TPasteCase{kStart, true, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"},
        TPasteCase{QStringLiteral("  ") + QString::fromStdString(kBlackFirst) +
                       QStringLiteral(" - - 0 1\n"),
                   true, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b"},
        TPasteCase{kStart + QString(300, u'x'), true,
                   "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"},
        TPasteCase{QString(250, u' ') + kStart, false, ""}, // cut to 254 characters first
        TPasteCase{QStringLiteral("4k4/9/9/9/9 w"), false, ""},
        TPasteCase{QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR x"),
                   false, ""},
        // Passes the syntactic check but a third red rook has no slot.
        TPasteCase{QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/R8/RNBAKABNR w"),
                   false, ""},
        TPasteCase{QString(), false, ""}));

} // namespace
