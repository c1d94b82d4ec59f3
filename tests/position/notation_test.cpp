#include "position_test_util.h"

#include <string_view>

namespace {

TEST(NotationTest, CoordinatesAndGridForm) {
    EXPECT_EQ(Move("h2e2"), 0xAA * 256 + 0xA7);
    EXPECT_EQ(MoveToCoord(0xAAA7), "h2e2");
    EXPECT_EQ(Sq("a9"), 0x33);
    EXPECT_EQ(Sq("i0"), 0xCB);
    for (const char* bad : {"j2e2", "h2e", "h:e2", "", "H2E2"})
        EXPECT_EQ(CoordToMove(bad), 0) << bad;
    // Grid form: file digit from Red's left, rank letter from Red's back rank.
    EXPECT_EQ(GridToMove("7C-4C"), Move("h2e2"));
    EXPECT_EQ(GridToMove("0A-0B"), Move("a0a1"));
    EXPECT_EQ(GridToMove("8J 8I"), Move("i9i8"));
    for (const char* bad : {"9A-0B", "0K-0B", "0A-", "zzzzz"})
        EXPECT_EQ(GridToMove(bad), 0) << bad;
}

struct TextCase {
    const char* fen;
    const char* move;
    const char* text;
};

// The program's own text for a move, and the same text read back.
const TextCase kTextCases[] = {
    {TccPosition::kStartFen.data(), "h2e2", "炮二平五"},
    {TccPosition::kStartFen.data(), "c3c4", "兵七进一"},
    {TccPosition::kStartFen.data(), "h0g2", "马二进三"}, // knights end with a file
    {TccPosition::kStartFen.data(), "f0e1", "仕四进五"},
    {TccPosition::kStartFen.data(), "g0e2", "相三进五"},
    {TccPosition::kStartFen.data(), "e0e1", "帅五进一"},
    {TccPosition::kStartFen.data(), "a0a2", "车九进二"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", "h9g7", "马８进７"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", "d9e8", "士４进５"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", "b7b0", "炮２进７"},
    // Two rooks on a file: front and rear from the mover's side.
    {"4k4/9/9/9/9/9/R8/9/R8/3K5 w", "a3a4", "前车进一"},
    {"4k4/9/9/9/9/9/R8/9/R8/3K5 w", "a1a2", "后车进一"},
    {"4k4/9/9/9/R8/9/R8/9/9/3K5 w", "a3a2", "后车退一"},
    {"4k4/9/9/9/9/9/r8/9/r8/3K5 b", "a3a4", "后车退１"},
    {"4k4/9/9/9/9/9/r8/9/r8/3K5 b", "a1a0", "前车进１"},
    // Three pawns on a file: position words from the most advanced.
    {"4k4/9/4P4/4P4/4P4/9/9/9/9/3K5 w", "e7e8", "前兵进一"},
    {"4k4/9/4P4/4P4/4P4/9/9/9/9/3K5 w", "e6d6", "中兵平六"},
    {"4k4/9/4P4/4P4/4P4/9/9/9/9/3K5 w", "e5d5", "后兵平六"},
    // With a second file of two, ordinals count the files to the mover's right first.
    {"4k4/9/4P4/2P1P4/2P1P4/9/9/9/9/3K5 w", "e7e8", "一兵进一"},
    {"4k4/9/4P4/2P1P4/2P1P4/9/9/9/9/3K5 w", "e5f5", "三兵平四"},
    {"4k4/9/4P4/2P1P4/2P1P4/9/9/9/9/3K5 w", "c6c7", "四兵进一"},
    {"4k4/9/4P4/2P1P4/2P1P4/9/9/9/9/3K5 w", "c5b5", "五兵平八"},
    {"3k5/9/9/9/9/2p1p4/2p1p4/2p6/9/4K4 b", "c2c1", "一卒进１"},
    {"3k5/9/9/9/9/2p1p4/2p1p4/2p6/9/4K4 b", "e3e2", "四卒进１"},
    {"3k5/9/9/9/9/2p1p4/2p1p4/2p6/9/4K4 b", "e4d4", "五卒平４"},
    {"4k4/9/9/9/9/3p5/3p5/9/9/3K5 b", "d3d2", "前卒进１"},
    {"4k4/9/9/9/9/3p5/3p5/9/9/3K5 b", "d4e4", "后卒平５"},
    // Four on one file: ordinals from the front.
    {"3k5/4P4/4P4/4P4/4P4/9/9/9/9/5K3 w", "e6f6", "三兵平四"},
};

TEST(NotationTest, WritesAndReadsChineseText) {
    for (const TextCase& c : kTextCases) {
        TccPosition position = PositionOf(c.fen);
        const int move = Move(c.move);
        ASSERT_TRUE(position.IsLegalMove(MoveSrc(move), MoveDst(move))) << c.fen << " " << c.move;
        EXPECT_EQ(position.GetChineseMoveText(move), c.text) << c.fen << " " << c.move;
        EXPECT_EQ(position.m_ChineseBuffer, c.text);
        EXPECT_EQ(MoveToCoord(position.ChineseTextToMove(c.text)), c.move)
            << c.fen << " " << c.text;
    }
}

TEST(NotationTest, ApplyUpdatesTheGivenBoard) {
    TccPosition position = PositionOf("4k4/9/9/9/9/9/4c4/9/4P4/3K5 w");
    tcc::TSquares squares = position.m_Squares;
    tcc::TPieces pieces = position.m_Pieces;
    const int pawn = squares[Sq("e1")], cannon = squares[Sq("e3")];
    EXPECT_EQ(position.GetChineseMoveText(squares, pieces, Move("e1e2"), true), "兵五进一");
    EXPECT_EQ(squares[Sq("e1")], 0);
    EXPECT_EQ(squares[Sq("e2")], pawn);
    EXPECT_EQ(pieces[pawn], Sq("e2"));
    EXPECT_EQ(position.GetChineseMoveText(squares, pieces, Move("e2e3"), true), "兵五进一");
    EXPECT_EQ(pieces[cannon], 0);
    EXPECT_EQ(position.m_Squares[Sq("e1")], pawn) << "the position's own board is untouched";
    EXPECT_EQ(position.GetChineseMoveText(squares, pieces, Move("a0a1"), true), "");
}

TEST(NotationTest, ChineseToLetterCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"前马进七", "N++7"}, {"炮二平五", "C2.5"},         {"仕四进五", "A4+5"},
        {"马８进７", "N8+7"}, {"後炮退二", "C--2"},         {"后炮退二", "C--2"},
        {"中兵平六", "P..6"}, {"三兵平四", "Pc.4"},         {"马8进7", "N8+7"},
        {"馬８進７", "N8+7"}, {"傌二進三", "N2+3"},         {"硨一平二", "R1.2"},
        {"俥一平二", "R1.2"}, {"包八平五", "C8.5"},         {"帥五進一", "K5+1"},
        {"將５平４", "K5.4"}, {"炮二平五马８进７", "C2.5"}, // only the first four characters count
        {"炮二平", ""},       {"X二平五", " 2.5"},          {"炮二X五", "C2 5"},
        {"炮X平十", "C:.:"},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(ChineseToLetterCode(text), code) << text;
}

TEST(NotationTest, ReadsVariantsAndLetterCodes) {
    struct Case {
        const char* fen;
        const char* text; // Chinese text or a letter code
        const char* move; // "" when it cannot be read
    };
    const char* start = TccPosition::kStartFen.data();
    const char* black = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b";
    const char* cannons = "4k4/9/9/9/1C7/9/1C7/9/9/3K5 w";
    const Case cases[] = {
        {cannons, "後炮退二", "b3b1"}, // Big5 and GB forms of the rear mark
        {cannons, "后炮退二", "b3b1"}, {cannons, "前炮進二", "b5b7"},
        {start, "炮２平５", "h2e2"}, // full-width digits for Red too
        {start, "馬二進三", "h0g2"},   {start, "傌二进三", "h0g2"},
        {start, "俥九進一", "a0a1"},   {start, "帥五進一", "e0e1"},
        {black, "馬8進7", "h9g7"}, // ASCII digits
        {black, "包２進７", "b7b0"},   {black, "將５進１", "e9e8"},
        {start, "C2.5", "h2e2"},       {start, "A4+5", "f0e1"},
        {start, "a4+5", "f0e1"},       {start, "E3+5", "g0e2"},
        {start, "33+5", "g0e2"},       {black, "A4+5", "d9e8"}, // the same code on the turned board
        {black, "B7+5", "g9e7"},       {start, "A4+6", ""},     // not an advisor move of the table
        {start, "H2+3", "h0g2"},       {start, "62.5", "h2e2"}, // kinds as digits: 6 is the cannon
        {cannons, "+C-2", ""}, // the front cannon cannot retreat onto the rear one
        {cannons, "-C-2", "b3b1"},     {cannons, "C+.5", "b5e5"},
        {start, "K5=4", ""}, // the king cannot step to f0: its advisor stands there
        {start, "炮二平", ""},         {start, "炮二平十", ""},
        {start, "马二进五", ""}, // no knight move reaches that file
        {start, "车九退一", ""}, // off the board
        {start, "兵三进二", ""}, // a pawn steps one rank
        {start, "前炮平五", ""}, // no tandem cannons
    };
    for (const Case& c : cases) {
        TccPosition position = PositionOf(c.fen);
        const std::string_view text = c.text;
        const bool chinese = static_cast<unsigned char>(text[0]) >= 0x80;
        int move = chinese ? position.ChineseTextToMove(text) : position.LetterCodeToMove(text);
        if (!chinese && move != 0 && !position.IsLegalMove(MoveSrc(move), MoveDst(move)))
            move = 0;
        EXPECT_EQ(move == 0 ? std::string() : MoveToCoord(move), c.move) << c.fen << " " << c.text;
    }
}

// Two rooks on one file named by the file alone: the one that can make the move is meant.
TEST(NotationTest, FileNamedTandemTakesThePieceThatCanMove) {
    TccPosition position = PositionOf("4k4/9/9/2P6/2R6/9/9/9/2R6/3K5 w");
    EXPECT_EQ(MoveToCoord(position.ChineseTextToMove("车七进三")), "c1c4"); // c5 is blocked
    EXPECT_EQ(MoveToCoord(position.ChineseTextToMove("车七退一")), "c5c4"); // both can: first
    EXPECT_EQ(position.ChineseTextToMove("车七进九"), 0);                   // neither can
    EXPECT_EQ(position.GetChineseMoveText(Move("c1c4")), "后车进三");
}

// Whatever four letters come in, the result is 0 or a pair of board squares.
TEST(NotationTest, LetterCodeNeverLeavesTheBoard) {
    const std::string_view alphabet = "KNRCPABab+-.=e1259:\xff";
    TccPosition red;
    TccPosition black = PositionOf("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b");
    int resolved = 0;
    std::string code(4, ' ');
    for (char a : alphabet)
        for (char b : alphabet)
            for (char c : alphabet)
                for (char d : alphabet) {
                    code = {a, b, c, d};
                    for (TccPosition* position : {&red, &black}) {
                        const int move = position->LetterCodeToMove(code);
                        if (move == 0)
                            continue;
                        ++resolved;
                        ASSERT_TRUE(tcc::OnBoard(MoveSrc(move)) && tcc::OnBoard(MoveDst(move)))
                            << code;
                    }
                }
    EXPECT_GT(resolved, 1000);
    EXPECT_EQ(red.LetterCodeToMove("C2.5x"), 0);
    EXPECT_EQ(red.LetterCodeToMove(""), 0);
}

} // namespace
