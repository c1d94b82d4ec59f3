#include "qt_printers.h"
#include "records/pgn_reader.h"
#include "records/record_loader.h"
#include "records/xqf_format.h"
#include "records/xqf_loader.h"
#include "records/xqf_messages.h"
#include "records/xqf_reader.h"
#include "records_test_util.h"
#include "xqf_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace {

QByteArray Utf8Bytes(const char* text) {
    return QByteArray(text);
}

// Adds the move in coordinates after `parent`, named as the position before it names it.
TMoveNode* Add(TMoveTree& tree, TMoveNode* parent, const std::string& fen, const char* coords,
               const char* comment = "") {
    TccPosition position;
    position.SetFen(fen);
    for (const TMoveNode* node : TMoveTree::PathTo(parent))
        if (!node->IsRoot())
            position.RecordMove(node->Move);
    const int move = CoordToMove(coords);
    TMoveNode* node = tree.AddMove(parent, move, position.GetChineseMoveText(move));
    node->Comment = comment;
    return node;
}

// A game given both as an XQF tree and as PGN text with the same moves, comments and variations.
struct TGame {
    TXqfGame Xqf;
    TMoveTree Tree;
    QByteArray Pgn;
};

// From the usual start: a comment before the first move, a variation holding a variation.
TGame OpeningGame() {
    TGame game;
    game.Xqf = {QStringLiteral("第一局"),
                QStringLiteral("全国赛"),
                QStringLiteral("2008.01.02"),
                QStringLiteral("北京"),
                QStringLiteral("甲"),
                QStringLiteral("乙"),
                1,
                kStartFen};
    TMoveTree& tree = game.Tree;
    tree.Root()->Comment = "中炮对屏风马";
    TMoveNode* cannon = Add(tree, tree.Root(), kStartFen, "h2e2", "中炮");
    TMoveNode* knight = Add(tree, cannon, kStartFen, "h9g7");
    TMoveNode* sameSide = Add(tree, cannon, kStartFen, "h7e7", "顺炮");
    Add(tree, sameSide, kStartFen, "h0g2");
    TMoveNode* other = Add(tree, sameSide, kStartFen, "b0c2", "马八进七\n第二行");
    Add(tree, other, kStartFen, "b9c7");
    TMoveNode* node = Add(tree, knight, kStartFen, "h0g2");
    node = Add(tree, node, kStartFen, "i9h9");
    node = Add(tree, node, kStartFen, "i0h0");
    Add(tree, node, kStartFen, "b9c7", "完");
    game.Pgn = Utf8Bytes("[Game \"Chinese Chess\"]\n[Event \"全国赛\"]\n[Site \"北京\"]\n"
                         "[Date \"2008.01.02\"]\n[Red \"甲\"]\n[Black \"乙\"]\n[Result \"1-0\"]\n"
                         "{中炮对屏风马}\n1. 炮二平五 {中炮} 马８进７ (1... 炮８平５ {顺炮} "
                         "2. 马二进三 (2. 马八进七 {马八进七\n第二行} 马２进３))\n"
                         "2. 马二进三 车９平８ 3. 车一平二 马２进３ {完} 1-0\n");
    return game;
}

constexpr const char* kEndgameFen = "4k4/9/9/9/9/9/9/9/4A4/3K1R3 b";

// A position of its own with Black to move; the result unknown.
TGame EndgameGame() {
    TGame game;
    game.Xqf.Fen = kEndgameFen;
    game.Xqf.Event = QStringLiteral("残局");
    TMoveTree& tree = game.Tree;
    TMoveNode* up = Add(tree, tree.Root(), kEndgameFen, "e9e8", "将五进一");
    TMoveNode* check = Add(tree, up, kEndgameFen, "f0f8");
    Add(tree, up, kEndgameFen, "f0f7", "另一着");
    Add(tree, check, kEndgameFen, "e8e9");
    game.Pgn =
        Utf8Bytes("[Game \"Chinese Chess\"]\n[Event \"残局\"]\n[Result \"*\"]\n"
                  "[FEN \"4k4/9/9/9/9/9/9/9/4A4/3K1R3 b\"]\n"
                  "1... 将５进１ {将五进一} 2. 车四进八 (2. 车四进七 {另一着}) 将５退１ *\n");
    return game;
}

struct TEncoding {
    const char* name;
    uint8_t version;
    uint8_t mask;
    std::array<uint8_t, 4> keyOr;
    uint8_t sum, xy, xyf, xyt;
};

void PrintTo(const TEncoding& c, std::ostream* out) {
    *out << c.name;
}

TXqfGame Encoded(TXqfGame game, const TEncoding& e) {
    game.Version = e.version;
    game.KeyMask = e.mask;
    game.KeyOr = e.keyOr;
    game.KeysSum = e.sum;
    game.KeyXY = e.xy;
    game.KeyXYf = e.xyf;
    game.KeyXYt = e.xyt;
    return game;
}

class XqfVersions : public testing::TestWithParam<TEncoding> {};

TEST_P(XqfVersions, ReadLikeTheSameGameInPgn) {
    for (TGame (*make)() : {OpeningGame, EndgameGame}) {
        const TGame game = make();
        SCOPED_TRACE(game.Xqf.Event.toStdString());
        const QByteArray file = WriteXqf(Encoded(game.Xqf, GetParam()), game.Tree);
        TccPosition fromXqf, fromPgn;
        TMoveTree tree;
        const TRecordLoad load = LoadXqfBytes(file, QStringLiteral("a.xqf"), fromXqf, &tree);
        ASSERT_TRUE(load.Ok) << load.CutReason.toStdString();
        EXPECT_EQ(load.Cut, TRecordLoad::TCut::None);
        EXPECT_TRUE(SameTree(*game.Tree.Root(), *tree.Root()));
        TMoveTree pgnTree;
        ASSERT_TRUE(LoadPgnBytes(game.Pgn, {}, fromPgn, &pgnTree).Ok);
        EXPECT_TRUE(SameTree(*pgnTree.Root(), *tree.Root()));
        EXPECT_EQ(fromXqf.GetFenAt(0), fromPgn.GetFenAt(0));
        EXPECT_EQ(Coords(fromXqf), Coords(fromPgn));
        EXPECT_EQ(fromXqf.m_CurIndex, fromXqf.LastIndex());
        EXPECT_EQ(load.MovesKept, fromPgn.LastIndex());
        EXPECT_EQ(load.MovesRead, game.Tree.NodeCount() - 1);
        EXPECT_EQ(fromXqf.m_Event, fromPgn.m_Event);
        EXPECT_EQ(fromXqf.m_Site, fromPgn.m_Site);
        EXPECT_EQ(fromXqf.m_Date, fromPgn.m_Date);
        EXPECT_EQ(fromXqf.m_Red, fromPgn.m_Red);
        EXPECT_EQ(fromXqf.m_Black, fromPgn.m_Black);
        EXPECT_EQ(fromXqf.m_Result, fromPgn.m_Result);
    }
}

// An encoded file read with its keys ignored gives another game or none: the keys are used.
TEST_P(XqfVersions, KeysMatter) {
    if (!xqf::IsEncoded(GetParam().version))
        GTEST_SKIP() << "plain version";
    TGame game = OpeningGame();
    QByteArray file = WriteXqf(Encoded(game.Xqf, GetParam()), game.Tree);
    file[qsizetype(xqf::kVersion)] = char(xqf::kLastPlainVersion);
    TccPosition read;
    TMoveTree tree;
    const TRecordLoad load = LoadXqfBytes(file, {}, read, &tree);
    EXPECT_FALSE(load.Ok && SameTree(*game.Tree.Root(), *tree.Root()));
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, XqfVersions,
    testing::Values(TEncoding{"Plain10", 0x0A, 0, {}, 0, 0, 0, 0},
                    TEncoding{"Encoded11", 0x0B, 0xFF, {}, 0x37, 0x51, 0x9A, 0xC3},
                    TEncoding{"Rotated12", 0x0C, 0x5A, {1, 2, 4, 8}, 200, 7, 250, 13},
                    TEncoding{"Rotated18", 0x12, 0xFF, {0x10, 0, 0x21, 0}, 1, 255, 0, 128},
                    TEncoding{"ZeroKeys18", 0x12, 0, {}, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<TEncoding>& info) { return std::string(info.param.name); });

// Key schedules worked out by hand from the published description.
TEST(XqfKeys, FollowTheHeader) {
    std::string header(xqf::kHeaderBytes, '\0');
    header[xqf::kVersion] = 0x0B;
    header[xqf::kKeyMask] = char(0xFF);
    header[xqf::kKeysSum] = 4;
    header[xqf::kKeyXY] = 1;
    header[xqf::kKeyXYf] = 2;
    header[xqf::kKeyXYt] = 3;
    xqf::TKeys keys = xqf::KeysOf(header);
    EXPECT_EQ(keys.Square, 19);
    EXPECT_EQ(keys.From, 111);
    EXPECT_EQ(keys.To, 141);
    EXPECT_EQ(keys.CommentLength, 1792u);
    EXPECT_EQ((std::vector<int>(keys.Stream.begin(), keys.Stream.begin() + 4)),
              (std::vector<int>{0, 0, 2, 1}));

    header[xqf::kKeyMask] = 0x5A;
    for (size_t i = 0; i < 4; ++i)
        header[xqf::kKeyOrA + i] = char(1 << i);
    header[xqf::kKeysSum] = 0x37;
    header[xqf::kKeyXY] = 0x51;
    header[xqf::kKeyXYf] = char(0x9A);
    header[xqf::kKeyXYt] = char(0xC3);
    keys = xqf::KeysOf(header);
    EXPECT_EQ(keys.Square, 195);
    EXPECT_EQ(keys.From, 31);
    EXPECT_EQ(keys.To, 157);
    EXPECT_EQ(keys.CommentLength, 14928u);
    EXPECT_EQ((std::vector<int>(keys.Stream.begin(), keys.Stream.begin() + 8)),
              (std::vector<int>{19, 0, 2, 8, 0, 66, 14, 64}));

    // Version 1.2 on: piece i is stored key + 1 places earlier, plus the key.
    header[xqf::kVersion] = 0x0C;
    header[xqf::kKeyXY] = 1; // square key 19
    header[xqf::kPieceSquares] = char(19 + 40);
    EXPECT_EQ(xqf::PieceSquares(header, xqf::KeysOf(header))[20], 40);

    header[xqf::kVersion] = 0x0A;
    keys = xqf::KeysOf(header);
    EXPECT_EQ(keys.Square + keys.From + keys.To + keys.CommentLength, 0u);
    EXPECT_EQ(keys.Stream, (std::array<uint8_t, 32>{}));
}

TEST(XqfReader, SideToMoveFollowsTheFirstMove) {
    TGame game = EndgameGame();
    QByteArray file = WriteXqf(game.Xqf, game.Tree);
    file[qsizetype(xqf::kWhoPlays)] = 0; // says Red, but Black moves first
    TccPosition read;
    ASSERT_TRUE(LoadXqfBytes(file, {}, read).Ok);
    EXPECT_EQ(read.GetFenAt(0), kEndgameFen);
    EXPECT_EQ(Coords(read), "e9e8 f0f8 e8e9");
}

TEST(XqfReader, HeaderTextsAndResults) {
    TGame game = OpeningGame();
    game.Xqf.Event.clear(); // the title stands in for a missing event
    game.Tree.Root()->Comment = "一\r\n二\r三";
    for (const auto& [code, result] : std::vector<std::pair<uint8_t, std::string>>{
             {0, "*"}, {1, "1-0"}, {2, "0-1"}, {3, "1/2-1/2"}, {9, "*"}}) {
        game.Xqf.Result = code;
        TccPosition read;
        ASSERT_TRUE(LoadXqfBytes(WriteXqf(game.Xqf, game.Tree), {}, read).Ok);
        EXPECT_EQ(read.m_Result, result) << int(code);
        EXPECT_EQ(read.m_Event, "第一局");
    }
    TccPosition read;
    TMoveTree tree;
    ASSERT_TRUE(LoadXqfBytes(WriteXqf(game.Xqf, game.Tree), {}, read, &tree).Ok);
    EXPECT_EQ(tree.Root()->Comment, "一\n二\n三"); // line ends as in the other formats' trees
}

struct TCutCase {
    const char* name;
    // Builds the tree after the standard start; returns the expected tree.
    void (*build)(TMoveTree& written, TMoveTree& expected);
    TRecordLoad::TCut cut;
    int cutPly;
    const char* cutMove;
    int kept;
    const char* reason;
};

void PrintTo(const TCutCase& c, std::ostream* out) {
    *out << c.name;
}

class XqfCuts : public testing::TestWithParam<TCutCase> {};

TEST_P(XqfCuts, DropTheBrokenLine) {
    const TCutCase& c = GetParam();
    TMoveTree written, expected;
    c.build(written, expected);
    for (uint8_t version : {uint8_t(0x0A), uint8_t(0x12)}) {
        TXqfGame header{{}, {}, {}, {}, {}, {}, 0, kStartFen, version};
        header.KeyXY = 0x33;
        header.KeyXYf = 0x44;
        TccPosition read;
        TMoveTree tree;
        const TRecordLoad load = LoadXqfBytes(WriteXqf(header, written), {}, read, &tree);
        ASSERT_TRUE(load.Ok) << load.CutReason.toStdString();
        EXPECT_EQ(load.Cut, c.cut);
        EXPECT_EQ(load.CutPly, c.cutPly);
        EXPECT_EQ(load.CutMove.toStdString(), c.cutMove);
        EXPECT_EQ(load.MovesKept, c.kept);
        EXPECT_EQ(load.MovesRead, written.NodeCount() - 1);
        EXPECT_EQ(read.LastIndex(), c.kept);
        EXPECT_EQ(load.CutReason.toStdString(), c.reason);
        EXPECT_TRUE(SameTree(*expected.Root(), *tree.Root()));
    }
}

void MainLineIllegal(TMoveTree& written, TMoveTree& expected) {
    for (TMoveTree* tree : {&written, &expected}) {
        TMoveNode* node = Add(*tree, tree->Root(), kStartFen, "h2e2");
        node = Add(*tree, node, kStartFen, "h9g7");
        if (tree == &expected)
            continue;
        // A knight straight ahead, its continuation and a variation to it are all dropped.
        TMoveNode* broken = tree->AddMove(node, CoordToMove("h0h5"), "马二进五");
        tree->AddMove(broken, CoordToMove("i9h9"), "车９平８");
        Add(*tree, node, kStartFen, "h0g2");
    }
}

void VariationIllegal(TMoveTree& written, TMoveTree& expected) {
    for (TMoveTree* tree : {&written, &expected}) {
        TMoveNode* cannon = Add(*tree, tree->Root(), kStartFen, "h2e2");
        TMoveNode* knight = Add(*tree, cannon, kStartFen, "h9g7");
        Add(*tree, knight, kStartFen, "h0g2");
        if (tree == &written) {
            // The rook cannot jump its pawn; the variation after it is kept.
            TMoveNode* broken = tree->AddMove(cannon, CoordToMove("a9a5"), "车１进４");
            Add(*tree, broken, kStartFen, "h0g2");
        }
        Add(*tree, cannon, kStartFen, "h7e7", "顺炮");
    }
}

void UnreadableSquares(TMoveTree& written, TMoveTree& expected) {
    for (TMoveTree* tree : {&written, &expected}) {
        TMoveNode* cannon = Add(*tree, tree->Root(), kStartFen, "h2e2");
        if (tree == &written)
            tree->AddMove(cannon, tcc::MoveCode(0, 0), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, XqfCuts,
    testing::Values(
        TCutCase{"MainLineIllegal", MainLineIllegal, TRecordLoad::TCut::Illegal, 3, "h0h5", 2,
                 "illegal move h0h5"},
        // The message of a cut game speaks of the main line: a variation is told in the reason.
        TCutCase{"VariationIllegal", VariationIllegal, TRecordLoad::TCut::None, 0, "", 3,
                 "illegal move a9a5 in a variation at ply 2"},
        TCutCase{"UnreadableSquares", UnreadableSquares, TRecordLoad::TCut::Unreadable, 2, "99-99",
                 1, "unreadable move 99-99"}),
    [](const testing::TestParamInfo<TCutCase>& info) { return std::string(info.param.name); });

TEST(XqfReader, LongLinesAreCut) {
    // Knights out and back on both sides, past the longest game kept.
    const char* cycle[] = {"h0g2", "h9g7", "g2h0", "g7h9"};
    TMoveTree tree;
    TccPosition position;
    TMoveNode* node = tree.Root();
    for (int ply = 0; ply <= TccPgn::kMaxPlies; ++ply) {
        const int move = CoordToMove(cycle[ply % 4]);
        const std::string text = position.GetChineseMoveText(move);
        ASSERT_TRUE(position.RecordMove(move));
        node = tree.AddMove(node, move, text);
    }
    TccPosition read;
    const TRecordLoad load =
        LoadXqfBytes(WriteXqf({{}, {}, {}, {}, {}, {}, 0, kStartFen}, tree), {}, read);
    ASSERT_TRUE(load.Ok);
    EXPECT_EQ(load.Cut, TRecordLoad::TCut::TooLong);
    EXPECT_EQ(load.MovesKept, TccPgn::kMaxPlies);
    EXPECT_EQ(load.CutPly, TccPgn::kMaxPlies + 1);
}

TEST(XqfReader, ReadsABoundedNumberOfRecords) {
    // A line of records that name no squares, after a position of its own: nothing is played,
    // and reading stops at the cap.
    TMoveTree tree;
    TMoveNode* node = tree.Root();
    for (int i = 0; i <= TccXqf::kMaxRecords + 10; ++i)
        node = tree.AddMove(node, 0, "");
    TccPosition read;
    const TRecordLoad load =
        LoadXqfBytes(WriteXqf({{}, {}, {}, {}, {}, {}, 0, kEndgameFen}, tree), {}, read);
    ASSERT_TRUE(load.Ok);
    EXPECT_EQ(load.MovesRead, TccXqf::kMaxRecords + 1);
    EXPECT_EQ(load.MovesKept, 0);
    EXPECT_EQ(load.Cut, TRecordLoad::TCut::Unreadable);
}

struct TRefusalCase {
    const char* name;
    QByteArray (*damage)(QByteArray file);
    QString (*message)(const QString& file);
};

void PrintTo(const TRefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class XqfRefusals : public testing::TestWithParam<TRefusalCase> {};

TEST_P(XqfRefusals, LeaveTheGameAsItWas) {
    for (uint8_t version : {uint8_t(0x0A), uint8_t(0x12)}) {
        TGame game = OpeningGame();
        game.Xqf.Version = version;
        game.Xqf.KeyXY = 0x21;
        game.Xqf.KeysSum = 0x42;
        const QByteArray file = GetParam().damage(WriteXqf(game.Xqf, game.Tree));
        TccPosition target = Played(kStartFen, "b2e2 b9c7");
        TMoveTree tree;
        tree.Root()->Comment = "before";
        const TRecordLoad load = LoadXqfBytes(file, QStringLiteral("x.xqf"), target, &tree);
        EXPECT_FALSE(load.Ok);
        EXPECT_EQ(load.Error, GetParam().message(QStringLiteral("x.xqf")))
            << load.CutReason.toStdString();
        EXPECT_EQ(Coords(target), "b2e2 b9c7");
        EXPECT_EQ(tree.Root()->Comment, "before");
        EXPECT_EQ(tree.NodeCount(), 1);
    }
}

// Every byte of the square table the same: all pieces on one square, or none on the board.
QByteArray TwoPiecesOnOneSquare(QByteArray file) {
    for (size_t i = 0; i < 32; ++i)
        file[qsizetype(xqf::kPieceSquares + i)] = file[qsizetype(xqf::kPieceSquares)];
    return file;
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, XqfRefusals,
    testing::Values(
        TRefusalCase{"BadSignature", [](QByteArray file) { return file.replace(0, 2, "QX"); },
                     records_msg::InvalidXqf},
        TRefusalCase{"HeaderCutShort", [](QByteArray file) { return file.left(1000); },
                     records_msg::InvalidXqf},
        TRefusalCase{"UnknownVersion",
                     [](QByteArray file) {
                         file[qsizetype(xqf::kVersion)] = char(xqf::kLastKnownVersion + 1);
                         return file;
                     },
                     records_msg::InvalidXqf},
        TRefusalCase{"NoRecords", [](QByteArray file) { return file.left(1024); },
                     records_msg::DamagedXqf},
        TRefusalCase{"RecordsCutShort", [](QByteArray file) { return file.left(file.size() - 3); },
                     records_msg::DamagedXqf},
        TRefusalCase{"GarbageAfterTheHeader",
                     [](QByteArray file) { return file.left(1024) + QByteArray(200, char(0xA5)); },
                     records_msg::DamagedXqf},
        TRefusalCase{"CommentLongerThanTheFile",
                     [](QByteArray file) {
                         // The root's comment length, after its four bytes; the root has a
                         // comment in every version.
                         file[1024 + 7] = char(file[1024 + 7] + 1);
                         return file;
                     },
                     records_msg::DamagedXqf},
        TRefusalCase{"PiecesOnOneSquare", TwoPiecesOnOneSquare, records_msg::UnplayableXqf}),
    [](const testing::TestParamInfo<TRefusalCase>& info) { return std::string(info.param.name); });

TEST(XqfReader, WithoutMovesFromTheUsualStartIsNoRecord) {
    TMoveTree tree;
    tree.Root()->Comment = "只有注释";
    TccPosition read;
    const TRecordLoad load = LoadXqfBytes(WriteXqf({{}, {}, {}, {}, {}, {}, 0, kStartFen}, tree),
                                          QStringLiteral("e.xqf"), read);
    EXPECT_FALSE(load.Ok);
    EXPECT_EQ(load.Error, records_msg::InvalidXqf(QStringLiteral("e.xqf")));
    EXPECT_EQ(load.CutReason, QStringLiteral("no move"));
}

} // namespace

namespace {

// Opened by the extension in any case, and by the signature under another name.
TEST(XqfReader, OpensAsARecordFile) {
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TGame game = OpeningGame();
    game.Xqf.Version = 0x12;
    const QByteArray bytes = WriteXqf(game.Xqf, game.Tree);
    for (const char* name : {"game.XQF", "game.xqf", "game.dat"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(RecordKindOf(path), TRecordKind::Xqf);
        TccPosition read;
        TMoveTree tree;
        ASSERT_TRUE(LoadRecordFile(path, read, &tree).Ok);
        EXPECT_TRUE(SameTree(*game.Tree.Root(), *tree.Root()));
        TccPosition lineOnly;
        ASSERT_TRUE(LoadRecordFile(path, lineOnly).Ok);
        EXPECT_EQ(Coords(lineOnly), "h2e2 h9g7 h0g2 i9h9 i0h0 b9c7");
    }
    // Text that only starts like the signature is not taken for one.
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("XQ is a game\n");
    file.close();
    EXPECT_EQ(RecordKindOf(text), TRecordKind::None);
}

} // namespace
