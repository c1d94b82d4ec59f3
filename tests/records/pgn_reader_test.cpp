#include "qt_printers.h"
#include "records/pgn_reader.h"
#include "records/record_loader.h"
#include "records/record_text.h"
#include "records_test_util.h"

#include <vector>

namespace {

struct TFieldCase {
    const char* line;
    int field; // TccPgn::TField, or -1 when nothing is stored
    const char* value;
};

void PrintTo(const TFieldCase& c, std::ostream* out) {
    *out << c.line;
}

class TagRule : public testing::TestWithParam<TFieldCase> {};

TEST_P(TagRule, StoresTheValueOfAKnownTagOnly) {
    const TFieldCase& c = GetParam();
    TccPosition target;
    TccPgn pgn;
    pgn.Read({c.line}, target);
    for (int field = 0; field < TccPgn::FieldCount; ++field)
        EXPECT_EQ(pgn.m_Fields[size_t(field)], field == c.field ? c.value : "")
            << c.line << " field " << field;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, TagRule,
    testing::Values(TFieldCase{"[Event \"Cup\"]", TccPgn::Event, "Cup"},
                    TFieldCase{"[event \"MiXed Case\"]", TccPgn::Event, "MiXed Case"},
                    TFieldCase{"[EVENT \"x\"]", TccPgn::Event, "x"},
                    TFieldCase{"  [Site \"s\"]  ", TccPgn::Site, "s"},
                    TFieldCase{"[Date \"2008.11.11\"]", TccPgn::Date, "2008.11.11"},
                    TFieldCase{"[Round \"3\"]", TccPgn::Round, "3"},
                    TFieldCase{"[Red \"甲\"]", TccPgn::Red, "甲"},
                    TFieldCase{"[RedTeam \"队\"]", TccPgn::RedTeam, "队"},
                    TFieldCase{"[Black \"乙\"]", TccPgn::Black, "乙"},
                    TFieldCase{"[BlackTeam \"b\"]", TccPgn::BlackTeam, "b"},
                    TFieldCase{"[Result \"1-0\"]", TccPgn::Result, "1-0"},
                    // A value holding a quote comes back whole: up to the last quote before "]".
                    TFieldCase{"[Red \"a \" b\"]", TccPgn::Red, "a \" b"},
                    TFieldCase{"[Event \"\"Cup\" 2\"] x\"", TccPgn::Event, "\"Cup\" 2"},
                    TFieldCase{"[Red \"\"]", TccPgn::Red, ""},
                    TFieldCase{"[Event Cup]", -1, ""},       // no quote
                    TFieldCase{"[Event \"Cup]", -1, ""},     // no second quote
                    TFieldCase{"[Event\"Cup\"]", -1, ""},    // no blank after the tag
                    TFieldCase{"[RedPlayer \"x\"]", -1, ""}, // unknown tags are ignored
                    TFieldCase{"[Opening \"x\"]", -1, ""}));

struct TTokenCase {
    const char* text; // move text; "\n" separates lines
    std::vector<std::string> moves;
};

void PrintTo(const TTokenCase& c, std::ostream* out) {
    *out << c.text;
}

class TokenRule : public testing::TestWithParam<TTokenCase> {};

TEST_P(TokenRule, TakesTheMovesOfTheMoveText) {
    const TTokenCase& c = GetParam();
    const std::string text = std::string("[Event \"e\"]\n") + c.text;
    pgn_scan::TScanner scanner;
    std::vector<std::string> moves;
    for (const std::string_view line : SplitLines(text))
        scanner.Line(
            line, [](std::string_view) {},
            [&](std::string_view move) {
                moves.emplace_back(move);
                return true;
            });
    EXPECT_EQ(moves, c.moves) << c.text;
}

const std::string kC = "炮二平五", kN = "马８进７", kH = "马二进三";

INSTANTIATE_TEST_SUITE_P(
    Tokens, TokenRule,
    testing::Values(
        TTokenCase{"1. 炮二平五 马８进７ 2. 马二进三", {kC, kN, kH}},
        TTokenCase{"1.炮二平五 马８进７ 2.马二进三", {kC, kN, kH}},
        TTokenCase{"1.  炮二平五   马８进７\n\n   2.马二进三  ", {kC, kN, kH}},
        TTokenCase{"100. 炮二平五", {kC}}, // "100." is four wide: no move
        TTokenCase{"100.炮二平五", {kC}},
        TTokenCase{"1...炮二平五 2... 马８进７", {kC, kN}}, // Black's move number
        TTokenCase{"1.炮二平五马８进７", {}},               // two moves without a blank
        TTokenCase{"炮二平五\t马８进７", {}},               // tabs do not separate
        TTokenCase{"h2e2 h9g7 c3c4", {}},                   // coordinates are no moves
        TTokenCase{"ABCDEFGH", {"ABCDEFGH"}},               // eight wide: read, replay judges
        TTokenCase{"12345678 1.2.3.4. .炮二平五.", {}},
        // ASCII numerals make a move narrower than eight; it is still a move.
        TTokenCase{"1.炮七进三 士6进5 2.车2进1", {"炮七进三", "士6进5", "车2进1"}},
        TTokenCase{"1.士6进5 12.炮2平五 3...马8进7", {"士6进5", "炮2平五", "马8进7"}},
        TTokenCase{"士六进5xx 士a进5 6士进5", {}}, TTokenCase{"炮二平五 1-0 马８进７", {kC}},
        TTokenCase{"炮二平五 0-1\n马８进７", {kC}}, TTokenCase{"炮二平五 1/2-1/2 马８进７", {kC}},
        TTokenCase{"炮二平五 * 马８进７", {kC}},
        TTokenCase{"炮二平五\n[Site \"s\"]\n马８进７", {kC}}, // a tag after move text ends reading
        TTokenCase{"炮二平五 {马８进７ is a reply} 马８进７", {kC, kN}},
        TTokenCase{"炮二平五{马二进三}马８进７", {kC, kN}},
        TTokenCase{"炮二平五 {a comment\n马二进三 over lines\n} 马８进７", {kC, kN}},
        TTokenCase{"炮二平五 (1. 炮八平五 {x) y} 马２进３) 马８进７", {kC, kN}},
        TTokenCase{"炮二平五 (炮八平五 (马二进三 1-0) 马２进３) 马８进７", {kC, kN}},
        TTokenCase{"炮二平五 ; 马二进三 1-0\n马８进７", {kC, kN}},
        TTokenCase{"炮二平五 {1-0} 马８进７ 1-0 {红胜}", {kC, kN}}));

struct TEncodingCase {
    const char* encoding;
    bool bom;
    const char* lineEnd;
    TRecordEncoding detected;
};

void PrintTo(const TEncodingCase& c, std::ostream* out) {
    *out << c.encoding << (c.bom ? " with BOM" : "") << " "
         << QByteArray(c.lineEnd).toHex().toStdString();
}

class Encoding : public testing::TestWithParam<TEncodingCase> {};

// Traditional characters, so that the same text exists in Big5.
const QString kTraditionalRecord =
    QStringLiteral("[Event \"全國賽\"]\n[Red \"許銀川\"]\n"
                   "[Result \"1-0\"]\n\n"
                   "1. 炮二平五 馬８進７\n2. 馬二進三 車９平８\n1-0\n");

TEST_P(Encoding, EveryEncodingAndLineEndLoadsTheSameGame) {
    const TEncodingCase& c = GetParam();
    QByteArray bytes = Encoded(kTraditionalRecord, c.encoding, QString::fromLatin1(c.lineEnd));
    if (c.bom)
        bytes.prepend("\xEF\xBB\xBF");
    TccPosition game;
    const TRecordLoad load = LoadPgnBytes(bytes, QStringLiteral("x.pgn"), game);
    ASSERT_TRUE(load.Ok) << load.Error.toStdString();
    EXPECT_EQ(int(load.Encoding), int(c.detected));
    EXPECT_EQ(Coords(game), "h2e2 h9g7 h0g2 i9h9");
    EXPECT_EQ(game.m_Event, "全國賽");
    EXPECT_EQ(game.m_Red, "許銀川");
    EXPECT_EQ(game.m_Result, "1-0");
    // Shown afterwards in the program's own characters.
    EXPECT_EQ(game.m_MoveList[2].ChineseText, "马８进７");
    EXPECT_EQ(game.m_CurIndex, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, Encoding,
    testing::Values(TEncodingCase{"UTF-8", false, "\n", TRecordEncoding::Utf8},
                    TEncodingCase{"UTF-8", true, "\r\n", TRecordEncoding::Utf8},
                    TEncodingCase{"UTF-8", true, "\r", TRecordEncoding::Utf8},
                    TEncodingCase{"GB18030", false, "\r\n", TRecordEncoding::Gb18030},
                    TEncodingCase{"GB18030", false, "\n", TRecordEncoding::Gb18030},
                    TEncodingCase{"GB18030", false, "\r", TRecordEncoding::Gb18030},
                    TEncodingCase{"Big5", false, "\n", TRecordEncoding::Big5},
                    TEncodingCase{"Big5", false, "\r\n", TRecordEncoding::Big5},
                    TEncodingCase{"Big5", false, "\r", TRecordEncoding::Big5}));

TEST(Encoding, SimplifiedGbTextIsNotTakenForBig5) {
    const QByteArray bytes = Encoded(QStringLiteral("1. 炮二平五 马８进７ 2. 马二进三 车９平８\n"),
                                     "GB18030", QStringLiteral("\r\n"));
    TccPosition game;
    const TRecordLoad load = LoadPgnBytes(bytes, {}, game);
    EXPECT_EQ(load.MovesKept, 4);
    EXPECT_EQ(int(load.Encoding), int(TRecordEncoding::Gb18030));
}

// One stray byte in a UTF-8 record does not throw the game away: it is read as UTF-8 with the
// byte replaced, since that keeps more moves than GB18030 or Big5.
TEST(Encoding, AStrayBadByteInUtf8KeepsTheGame) {
    const struct {
        const char* where;
        QByteArray bytes;
        std::string red;
    } cases[] = {
        {"tag", "[Red \"张\xFF三\"]\n1. 炮二平五 马８进７\n", "张\xEF\xBF\xBD三"},
        {"comment", "[Red \"张三\"]\n1. 炮二平五 {好\xC0} 马８进７\n", "张三"},
        {"last character cut short", "[Red \"张三\"]\n1. 炮二平五 马８进７ {好\xE5\xA5", "张三"},
    };
    for (const auto& c : cases) {
        TccPosition game;
        const TRecordLoad load = LoadPgnBytes(c.bytes, {}, game);
        ASSERT_TRUE(load.Ok) << c.where;
        EXPECT_EQ(int(load.Encoding), int(TRecordEncoding::Utf8)) << c.where;
        EXPECT_EQ(Coords(game), "h2e2 h9g7") << c.where;
        EXPECT_EQ(game.m_Red, c.red) << c.where;
    }
}

struct TLoadCase {
    const char* name;
    std::string text;
    bool ok;
    std::string coords;
    int cutPly;
    const char* cutReason;
};

void PrintTo(const TLoadCase& c, std::ostream* out) {
    *out << c.name;
}

class PgnLoad : public testing::TestWithParam<TLoadCase> {};

TEST_P(PgnLoad, KeepsTheLegalMovesOrRefusesTheRecord) {
    const TLoadCase& c = GetParam();
    TccPosition game = Played(kStartFen, "b0c2");
    const TccPosition before = game;
    const TRecordLoad load =
        LoadPgnBytes(QByteArray::fromStdString(c.text), QStringLiteral("game.pgn"), game);
    EXPECT_EQ(load.Ok, c.ok);
    EXPECT_EQ(load.CutPly, c.cutPly);
    EXPECT_EQ(load.CutReason.toStdString(), c.cutReason);
    if (c.ok) {
        EXPECT_TRUE(load.Error.isEmpty());
        EXPECT_EQ(Coords(game), c.coords);
        EXPECT_EQ(game.m_CurIndex, game.LastIndex());
        EXPECT_EQ(game.GetFen(), game.GetFenAt(game.LastIndex()));
        EXPECT_EQ(load.MovesKept, game.LastIndex());
    } else {
        EXPECT_EQ(load.Error.toStdString(), "文件(game.pgn)不是有效的pgn文件,或者着法列表为空。");
        EXPECT_EQ(Coords(game), Coords(before)); // the game in the window is untouched
        EXPECT_EQ(game.m_StartFen, before.m_StartFen);
    }
}

// Fifty rounds of four knight moves on one line, far beyond 1024 characters.
std::string LongLine() {
    std::string line;
    for (int i = 0; i < 50; ++i)
        line += "马二进三 马８进７ 马三退二 马７退８ ";
    return line;
}

std::string LongCoords() {
    std::string coords;
    for (int i = 0; i < 50; ++i)
        coords += std::string(i ? " " : "") + "h0g2 h9g7 g2h0 g7h9";
    return coords;
}

INSTANTIATE_TEST_SUITE_P(
    Records, PgnLoad,
    testing::Values(
        TLoadCase{"Plain", "1. 炮二平五 马８进７\n2. 马二进三", true, "h2e2 h9g7 h0g2", 0, ""},
        TLoadCase{"OnlyHeaders", "[Event \"e\"]\n[Result \"*\"]\n", false, "", 0, "no move"},
        TLoadCase{"Empty", "", false, "", 0, "no move"},
        TLoadCase{"FirstMoveUnreadable", "1. ABCDEFGH 马８进７", false, "", 1,
                  "unreadable move ABCDEFGH"},
        TLoadCase{"FirstMoveIllegal", "1. 炮二进五 马８进７", false, "", 1,
                  "illegal move 炮二进五"},
        TLoadCase{"FenRefused", "[FEN \"9/9/9\"]\n1. 炮二平五", false, "", 0, "FEN refused: 9/9/9"},
        TLoadCase{"FenWithoutARedKing", "[FEN \"3k5/9/9/9/9/9/9/9/4R4/9 w\"]\n1. 车五平六", false,
                  "", 0, "FEN refused: 3k5/9/9/9/9/9/9/9/4R4/9 w"},
        TLoadCase{"FenWithTheKingsFacing", "[FEN \"4k4/9/9/9/9/9/9/9/9/4K4 b\"]\n1. 将５平４",
                  false, "", 0, "FEN refused: 4k4/9/9/9/9/9/9/9/9/4K4 b"},
        TLoadCase{"FourthMoveIllegal", "1. 炮二平五 马８进７ 2. 马二进三 车９进４ 3. 车一平二",
                  true, "h2e2 h9g7 h0g2", 4, "illegal move 车９进４"},
        TLoadCase{"ThirdMoveUnreadable", "1. 炮二平五 马８进７ 2. 马九进十", true, "h2e2 h9g7", 3,
                  "unreadable move 马九进十"},
        TLoadCase{"BlackToMoveFromFen",
                  "[FEN \"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 "
                  "1\"]\n1.          马８进７\n2. 炮二平五",
                  true, "h9g7 h2e2", 0, ""},
        TLoadCase{"LongLine", LongLine(), true, LongCoords(), 0, ""},
        // A position set up in the editor and saved before any move.
        TLoadCase{"FenWithoutMoves", "[FEN \"3k5/9/9/9/9/9/9/9/4R4/4K4 w\"]\n", true, "", 0, ""},
        TLoadCase{"OnlyTheFirstGame", "1. 炮二平五 1-0\n\n[Event \"2\"]\n1. 马二进三 马８进７\n",
                  true, "h2e2", 0, ""}),
    [](const testing::TestParamInfo<TLoadCase>& info) { return std::string(info.param.name); });

// Reading stays bounded: a file over the size limit is refused unread, and a game longer than any
// real one is cut with a message that says so.
TEST(PgnLoad, ATooLargeFileIsRefusedAndATooLongGameIsCut) {
    const QByteArray huge(kMaxRecordBytes + 1, ' ');
    TccPosition game = Played(kStartFen, "b0c2");
    using TLoad = TRecordLoad (*)(const QByteArray&, const QString&, TccPosition&);
    for (const TLoad load : {TLoad(&LoadPgnBytes), TLoad(&LoadMxqBytes)}) {
        const TRecordLoad refused = load(huge, QStringLiteral("big"), game);
        EXPECT_FALSE(refused.Ok);
        EXPECT_EQ(refused.Error,
                  QStringLiteral("文件(big)有64.0 MB,太大了:棋谱文件不能超过64 MB。"));
        EXPECT_EQ(Coords(game), "b0c2");
    }

    std::string text;
    for (int i = 0; i <= TccPgn::kMaxPlies / 4; ++i)
        text += "马二进三 马８进７ 马三退二 马７退８\n";
    const TRecordLoad cut = LoadPgnBytes(QByteArray::fromStdString(text), {}, game);
    ASSERT_TRUE(cut.Ok);
    EXPECT_EQ(game.LastIndex(), TccPgn::kMaxPlies);
    EXPECT_EQ(cut.CutPly, TccPgn::kMaxPlies + 1);
    EXPECT_EQ(CutMessage(cut, QStringLiteral("long.pgn")),
              QStringLiteral("棋谱(long.pgn)太长,只读入了前%1步着法。文件没有改动。")
                  .arg(TccPgn::kMaxPlies));
}

TEST(PgnLoad, HeaderFieldsComeFromTheTagsAndTheFenBecomesTheStart) {
    const std::string text = "[Game \"Chinese Chess\"]\n[Event \"E\"]\n[Site \"S\"]\n"
                             "[Date \"D\"]\n[Round \"R\"]\n[Red \"甲\"]\n[RedTeam \"RT\"]\n"
                             "[Black \"乙\"]\n[BlackTeam \"BT\"]\n[Result \"0-1\"]\n"
                             "[FEN \"3k5/9/9/9/9/9/9/9/4R4/4K4 w\"]\n\n1. 车五平六\n";
    TccPosition game;
    const TRecordLoad load = LoadPgnBytes(QByteArray::fromStdString(text), {}, game);
    ASSERT_TRUE(load.Ok);
    const std::vector<std::string> fields = {game.m_Event, game.m_Site,      game.m_Date,
                                             game.m_Round, game.m_Red,       game.m_RedTeam,
                                             game.m_Black, game.m_BlackTeam, game.m_Result};
    EXPECT_EQ(fields,
              (std::vector<std::string>{"E", "S", "D", "R", "甲", "RT", "乙", "BT", "0-1"}));
    EXPECT_EQ(game.GetFenAt(0), "3k5/9/9/9/9/9/9/9/4R4/4K4 w");
    EXPECT_EQ(Coords(game), "e1d1");
}

} // namespace
