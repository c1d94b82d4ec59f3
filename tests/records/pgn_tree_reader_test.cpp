// Reading annotated PGN into a move tree: comments, NAGs, variations at any depth, and where a
// variation or the game is cut.

#include "qt_printers.h"
#include "records/move_tree.h"
#include "records/pgn_reader.h"
#include "records/pgn_tree_reader.h"
#include "records/record_loader.h"
#include "records_test_util.h"

#include <string>

namespace {

std::string NodeText(const TMoveNode& node) {
    std::string text = node.Text;
    for (const uint8_t nag : node.Nags)
        text += "$" + std::to_string(nag);
    if (!node.Comment.empty())
        text += "{" + node.Comment + "}";
    return text;
}

// A line and its variations as "move$nag{comment} (variation) move ...", without move numbers.
std::string LineText(const TMoveNode* first) {
    std::string text;
    for (const TMoveNode* node = first; node; node = node->MainChild()) {
        text += (text.empty() ? "" : " ") + NodeText(*node);
        const auto& siblings = node->Parent->Children;
        for (size_t i = 1; node == siblings.front().get() && i < siblings.size(); ++i)
            text += " (" + LineText(siblings[i].get()) + ")";
    }
    return text;
}

std::string TreeText(const TMoveTree& tree) {
    const TMoveNode& root = *tree.Root();
    const std::string comment = root.Comment.empty() ? "" : "{" + root.Comment + "} ";
    return comment + LineText(root.MainChild());
}

struct TTreeLoad {
    TRecordLoad Load;
    TccPosition Game;
    TMoveTree Tree;
};

TTreeLoad LoadTree(const std::string& text) {
    TTreeLoad result;
    result.Load =
        LoadPgnBytes(QByteArray::fromStdString(text), QStringLiteral("t.pgn"), result.Game,
                     &result.Tree);
    return result;
}

TEST(PgnTree, ReadsCommentsNagsAndNestedVariations) {
    const TTreeLoad read = LoadTree("[Event \"e\"]\n\n"
                                    "{开局\n  两行} 1. 炮二平五 $1 {中炮} 马８进７!?\n"
                                    "(1... {另一种} 马２进３ {屏风马} 2. 马二进三 (2. 兵七进一 "
                                    "卒７进１) 车１平２)\n"
                                    "(1... 炮８平５ ; 顺炮 (1-0) {马二进三}\n"
                                    ")\n2. 马二进三 ?! {一} {二} 车９平８ $256 $0 !! 1-0 {after}\n");
    ASSERT_TRUE(read.Load.Ok);
    EXPECT_EQ(TreeText(read.Tree),
              "{开局\n两行} 炮二平五$1{中炮} 马８进７$5 (马２进３{另一种\n屏风马} 马二进三 "
              "(兵七进一 卒７进１) 车１平２) (炮８平５{顺炮 (1-0) {马二进三｝}) "
              "马二进三$6{一\n二} 车９平８$3");
    // The target holds the main line, and the tree's main line is the target's history.
    EXPECT_EQ(Coords(read.Game), "h2e2 h9g7 h0g2 i9h9");
    EXPECT_EQ(read.Load.MovesKept, 4);
    const TMoveTree mainLine = MainLineTree(read.Game);
    const std::vector<TMoveNode*> line = const_cast<TMoveTree&>(read.Tree).MainLine();
    std::vector<TMoveNode*> plain = const_cast<TMoveTree&>(mainLine).MainLine();
    ASSERT_EQ(line.size(), plain.size());
    for (size_t i = 1; i < line.size(); ++i) {
        EXPECT_EQ(line[i]->Move, plain[i]->Move);
        EXPECT_EQ(line[i]->Text, read.Game.m_MoveList[i].ChineseText);
    }
}

struct TTreeCase {
    const char* name;
    std::string text;
    const char* tree;
    int cutPly; // of the main line, as a plain reading cuts it
};

void PrintTo(const TTreeCase& c, std::ostream* out) {
    *out << c.name;
}

class PgnTreeCut : public testing::TestWithParam<TTreeCase> {};

TEST_P(PgnTreeCut, CutsAVariationAtItsBadMoveAndTheGameAsAPlainReadingDoes) {
    const TTreeCase& c = GetParam();
    const TTreeLoad read = LoadTree(c.text);
    ASSERT_TRUE(read.Load.Ok) << read.Load.CutReason.toStdString();
    EXPECT_EQ(TreeText(read.Tree), c.tree);
    EXPECT_EQ(read.Load.CutPly, c.cutPly);

    TccPosition plainGame;
    const TRecordLoad plain = LoadPgnBytes(QByteArray::fromStdString(c.text), {}, plainGame);
    EXPECT_EQ(Coords(plainGame), Coords(read.Game));
    EXPECT_EQ(plain.MovesRead, read.Load.MovesRead);
    EXPECT_EQ(plain.CutReason, read.Load.CutReason);
    EXPECT_EQ(plain.Cut, read.Load.Cut);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, PgnTreeCut,
    testing::Values(
        TTreeCase{"IllegalInAVariation",
                  "1. 炮二平五 马８进７ (1... 马２进３ 2. 车一进五 马８进７ (2... 卒７进１)) "
                  "(1... 车９进１) 2. 马二进三",
                  "炮二平五 马８进７ (马２进３) (车９进１) 马二进三", 0},
        TTreeCase{"UnreadableInAVariation", "1. 炮二平五 (1. 兵七进一 ABCDEFGH 马２进３) 马８进７",
                  "炮二平五 (兵七进一) 马８进７", 0},
        TTreeCase{"IllegalInTheMainLine",
                  "1. 炮二平五 (1. 兵七进一) 马８进７ 2. 车一进五 {x} 马二进三",
                  "炮二平五 (兵七进一) 马８进７", 3},
        TTreeCase{"NoMoveBeforeTheVariation", "(1. 兵七进一) $1 {开始} 1. 炮二平五",
                  "{开始} 炮二平五", 0},
        TTreeCase{"VariationOpensAVariation", "1. 炮二平五 ((1. 兵七进一) 1. 兵三进一) 马８进７",
                  "炮二平五 (兵三进一) 马８进７", 0},
        TTreeCase{"ResultAndTagInAVariation", "1. 炮二平五 (1. 兵七进一 1-0\n[Event \"x\"]) 马８进７",
                  "炮二平五 (兵七进一) 马８进７", 0},
        TTreeCase{"UnclosedVariation", "1. 炮二平五 (1. 兵七进一 马８进７",
                  "炮二平五 (兵七进一 马８进７)", 0},
        TTreeCase{"StrayClosingParenthesis", "1. 炮二平五 ) 马８进７", "炮二平五 马８进７", 0},
        // A variation that repeats the main move joins it.
        TTreeCase{"VariationOfTheSameMove", "1. 炮二平五 (1. 炮二平五 {同} 马２进３) 马８进７",
                  "炮二平五{同} 马８进７ (马２进３)", 0},
        // ... and what it plays after the main line's last move is dropped.
        TTreeCase{"VariationOfTheLastMove", "1. 炮二平五 马８进７ (1... 马８进７ 2. 马二进三) 1-0",
                  "炮二平五 马８进７", 0},
        TTreeCase{"VariationOfTheMoveBeforeACut",
                  "1. 炮二平五 (1. 炮二平五 马８进７) 车９进５", "炮二平五", 2}),
    [](const testing::TestParamInfo<TTreeCase>& info) { return std::string(info.param.name); });

// The first moves of Red from the start, in Chinese.
std::vector<std::string> FirstMoves() {
    TccPosition start;
    TLegalMoves moves;
    start.GenerateLegalMoves(moves);
    std::vector<std::string> texts;
    for (int i = 0; i < moves.Count; ++i)
        texts.push_back(start.GetChineseMoveText(moves.Moves[i]));
    return texts;
}

TEST(PgnTree, VariationsDeeperThanTheLimitAreSkipped) {
    const std::vector<std::string> moves = FirstMoves();
    const int depth = TPgnTreeBuilder::kMaxDepth + 5;
    ASSERT_GT(int(moves.size()), depth);
    // Each variation stands for the first move of the one around it: all are first moves.
    std::string text = "炮二平五";
    for (size_t i = 0, opened = 0; opened < size_t(depth); ++i)
        if (moves[i] != "炮二平五") {
            text += " (" + moves[i];
            ++opened;
        }
    text += std::string(size_t(depth), ')') + " 马８进７";
    const TTreeLoad read = LoadTree(text);
    ASSERT_TRUE(read.Load.Ok);
    EXPECT_EQ(read.Tree.Root()->Children.size(), size_t(TPgnTreeBuilder::kMaxDepth) + 1);
    EXPECT_EQ(read.Game.LastIndex(), 2);
}

TEST(PgnTree, VariationsBeyondTheNodeLimitAreCutAndTheMainLineIsKept) {
    // After every move of a long main line, a long variation: far more nodes than the limit.
    std::string variation = "(";
    for (int i = 0; i < 200; ++i)
        variation += "炮二平五 马８进７ 炮五平二 马７退８ ";
    variation += ")";
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "马二进三 " + variation + " 马８进７ 马三退二 马７退８ ";
    const TTreeLoad read = LoadTree(text);
    ASSERT_TRUE(read.Load.Ok);
    EXPECT_EQ(read.Game.LastIndex(), 160);
    EXPECT_LE(read.Tree.NodeCount(), TPgnTreeBuilder::kMaxNodes + 160);
    EXPECT_GE(read.Tree.NodeCount(), TPgnTreeBuilder::kMaxNodes);
    EXPECT_EQ(const_cast<TMoveTree&>(read.Tree).MainLine().size(), 161u);
}

TEST(PgnTree, AGlyphGluedToAMoveIsItsNagInEveryReading) {
    TccPosition game;
    ASSERT_TRUE(LoadPgnBytes("1. 炮二平五!! 马８进７?", {}, game).Ok);
    EXPECT_EQ(Coords(game), "h2e2 h9g7");
    EXPECT_EQ(TreeText(LoadTree("1. 炮二平五!! 马８进７? 马二进三!?!").Tree),
              "炮二平五$3 马８进７$2");
}

} // namespace
