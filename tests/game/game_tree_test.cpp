#include "game/game_line.h"
#include "position/board.h"
#include "position/notation.h"
#include "scripted_engine.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Answers the branch question as told and counts how often it was asked.
struct TScriptedAsk : IGameAsk {
    TBranchChoice AskBranch(bool& remember) override {
        ++asked;
        remember = rememberIt;
        return answer;
    }
    TBranchChoice answer = TBranchChoice::Overwrite;
    bool rememberIt = false;
    int asked = 0;
};

// What the record hears, and the tree it is handed.
struct TTreeRecord : IGameRecord {
    void MoveAppended(const TccPosition& position, const TMoveTree& tree,
                      const THistoryMove&) override {
        log << QStringLiteral("append %1").arg(position.m_CurIndex);
        nodes = tree.NodeCount();
    }
    void GameRewritten(const TccPosition& position, const TMoveTree& tree) override {
        log << QStringLiteral("rewrite %1").arg(position.LastIndex());
        nodes = tree.NodeCount();
    }
    QStringList log;
    int nodes = 0;
};

// The coordinates of the line through the current node, joined by blanks.
std::string TreeLine(const TGameController& game) {
    std::string text;
    for (const TMoveNode* node :
         TMoveTree::LineThrough(const_cast<TMoveNode*>(game.CurrentNode()))) {
        if (!node->IsRoot())
            text += (text.empty() ? "" : " ") + MoveToCoord(node->Move);
    }
    return text;
}

// The coordinates of the history, joined by blanks.
std::string HistoryLine(const TccPosition& position) {
    std::string text;
    for (int i = 1; i <= position.LastIndex(); ++i)
        text += (i > 1 ? " " : "") + position.m_MoveList[size_t(i)].CoordText;
    return text;
}

class GameTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.game.SetRecord(&record);
        t.game.SetAsk(&ask);
    }
    // Four moves by hand, then back to ply 2 (Red to move): the place to branch off.
    void FourMovesBackToTwo() {
        for (const char* move : {"h2e2", "h9g7", "h0g2", "i9h9"})
            t.Click(move);
        ASSERT_TRUE(t.game.GoToPly(2));
        record.log.clear();
    }
    // The history is the line through the current node, at the node's ply.
    void ExpectHistoryFollowsTree() {
        const TccPosition& position = t.game.Position();
        EXPECT_EQ(HistoryLine(position), TreeLine(t.game));
        EXPECT_EQ(position.m_CurIndex, t.game.CurrentNode()->Ply());
        EXPECT_EQ(position.GetFen(), position.GetFenAt(position.m_CurIndex));
    }
    const TMoveNode* AtPly2() const { return t.game.Tree().Root()->MainChild()->MainChild(); }

    TScriptedGame t;
    TTreeRecord record;
    TScriptedAsk ask;
};

TEST_F(GameTreeTest, PlayedMovesGrowTheMainLineAndNavigationMovesTheCurrentNode) {
    for (const char* move : {"h2e2", "h9g7", "h0g2", "i9h9"})
        t.Click(move);
    EXPECT_EQ(record.log, QStringList({QStringLiteral("append 1"), QStringLiteral("append 2"),
                                       QStringLiteral("append 3"), QStringLiteral("append 4")}));
    EXPECT_EQ(record.nodes, 5);
    const TMoveNode* last = t.game.CurrentNode();
    EXPECT_EQ(last->Ply(), 4);
    EXPECT_TRUE(last->OnMainLine());
    EXPECT_EQ(last->Text, t.game.Position().m_MoveList[4].ChineseText);
    ExpectHistoryFollowsTree();

    QSignalSpy moved(&t.game, &TGameController::CurrentNodeChanged);
    ASSERT_TRUE(t.game.GoToPly(1));
    EXPECT_EQ(t.game.CurrentNode()->Ply(), 1);
    ExpectHistoryFollowsTree();
    EXPECT_EQ(moved.size(), 1);
    ASSERT_TRUE(t.game.GoToNode(last));
    EXPECT_EQ(t.game.CurrentNode(), last);
    ExpectHistoryFollowsTree();
    EXPECT_FALSE(t.game.GoToNode(last)) << "already there";

    // A node of another tree (say, of a game replaced since) is refused.
    TMoveTree other = MainLineTree(t.game.Position());
    EXPECT_FALSE(t.game.GoToNode(other.Root()->MainChild()));

    t.game.actFileNewExecute();
    EXPECT_EQ(t.game.Tree().NodeCount(), 1) << "a new game has a tree of its own";
    EXPECT_TRUE(t.game.CurrentNode()->IsRoot());
}

// The user's move from an earlier position: each answer to the question, and the same move as
// the recorded one, which follows the record without asking.
TEST_F(GameTreeTest, AMoveFromAnEarlierPositionDoesWhatTheUserChose) {
    struct TCase {
        TBranchChoice answer;
        const char* move;
        int asked;
        const char* history; // after the move
        int childrenAtPly2;  // moves recorded after ply 2
        QStringList record;  // what the record heard
        int ply;             // of the current node
    };
    const TCase cases[] = {
        {TBranchChoice::Variation,
         "b0c2",
         1,
         "h2e2 h9g7 b0c2",
         2,
         {QStringLiteral("rewrite 3")},
         3},
        {TBranchChoice::Overwrite,
         "b0c2",
         1,
         "h2e2 h9g7 b0c2",
         1,
         {QStringLiteral("rewrite 3")},
         3},
        {TBranchChoice::Cancel, "b0c2", 1, "h2e2 h9g7 h0g2 i9h9", 1, {}, 2},
        {TBranchChoice::Cancel, "h0g2", 0, "h2e2 h9g7 h0g2 i9h9", 1, {}, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.move + std::string(" answered ") + std::to_string(int(c.answer)));
        t.game.actFileNewExecute();
        FourMovesBackToTwo();
        ask.answer = c.answer;
        ask.asked = 0;
        t.Click(c.move);
        EXPECT_EQ(ask.asked, c.asked);
        EXPECT_EQ(HistoryLine(t.game.Position()), c.history);
        EXPECT_EQ(AtPly2()->Children.size(), size_t(c.childrenAtPly2));
        EXPECT_EQ(record.log, c.record);
        EXPECT_EQ(t.game.CurrentNode()->Ply(), c.ply);
        EXPECT_EQ(t.game.SelectedSquare(), 0);
        ExpectHistoryFollowsTree();
    }
    // The variation keeps the recorded line as the main line, after it.
    t.game.actFileNewExecute();
    FourMovesBackToTwo();
    ask.answer = TBranchChoice::Variation;
    t.Click("b0c2");
    EXPECT_FALSE(t.game.CurrentNode()->OnMainLine());
    EXPECT_EQ(AtPly2()->Children[0]->Move, CoordToMove("h0g2"));
    EXPECT_EQ(AtPly2()->Children[0]->MainChild()->Move, CoordToMove("i9h9"));
    EXPECT_EQ(t.game.Tree().NodeCount(), 6);
}

TEST_F(GameTreeTest, ARememberedAnswerIsNotAskedAgain) {
    FourMovesBackToTwo();
    ask.answer = TBranchChoice::Variation;
    ask.rememberIt = true;
    t.Click("b0c2");
    ASSERT_EQ(ask.asked, 1);
    EXPECT_EQ(t.game.BranchPolicy(), TBranchChoice::Variation);
    ASSERT_TRUE(t.game.GoToNode(AtPly2()));
    t.Click("b2c2");
    EXPECT_EQ(ask.asked, 1);
    EXPECT_EQ(AtPly2()->Children.size(), 3u);

    // A cancel is never remembered: it stands for this move only.
    t.game.SetBranchPolicy(std::nullopt);
    ask.answer = TBranchChoice::Cancel;
    ASSERT_TRUE(t.game.GoToNode(AtPly2()));
    t.Click("a3a4");
    EXPECT_EQ(ask.asked, 2);
    EXPECT_EQ(t.game.BranchPolicy(), std::nullopt);
    EXPECT_EQ(AtPly2()->Children.size(), 3u);
}

// Engine moves never ask: one that differs from the record becomes a variation.
TEST_F(GameTreeTest, AnEngineMoveFromAnEarlierPositionAddsAVariationWithoutAsking) {
    FourMovesBackToTwo();
    t.game.actAnalyzeModeExecute();
    t.game.actAiStopExecute();
    t.wire.Take();
    t.Engine("bestmove b0c2");
    EXPECT_EQ(ask.asked, 0);
    EXPECT_EQ(AtPly2()->Children.size(), 2u);
    EXPECT_EQ(AtPly2()->Children[1]->Move, CoordToMove("b0c2"));
    ExpectHistoryFollowsTree();
    EXPECT_EQ(record.log, QStringList{QStringLiteral("rewrite 3")});
}

TEST_F(GameTreeTest, VariationsAreEnteredLeftPromotedAndDeleted) {
    FourMovesBackToTwo();
    ask.answer = TBranchChoice::Variation;
    t.Click("b0c2");
    t.Click("b9c7");
    ASSERT_TRUE(t.game.GoToPly(2));
    ASSERT_TRUE(t.game.EnterVariation());
    EXPECT_EQ(HistoryLine(t.game.Position()), "h2e2 h9g7 b0c2 b9c7");
    EXPECT_EQ(t.game.CurrentNode()->Ply(), 3);
    ExpectHistoryFollowsTree();
    EXPECT_FALSE(t.game.EnterVariation()) << "no variation of the next move";
    ASSERT_TRUE(t.game.LeaveVariation());
    EXPECT_EQ(t.game.CurrentNode(), AtPly2());
    EXPECT_EQ(HistoryLine(t.game.Position()), "h2e2 h9g7 h0g2 i9h9");
    EXPECT_FALSE(t.game.LeaveVariation()) << "on the main line";

    ASSERT_TRUE(t.game.EnterVariation());
    ASSERT_TRUE(t.game.GoToPly(4));
    record.log.clear();
    ASSERT_TRUE(t.game.PromoteVariation());
    EXPECT_TRUE(t.game.CurrentNode()->OnMainLine());
    EXPECT_EQ(record.log, QStringList{QStringLiteral("rewrite 4")});
    std::vector<std::string> main;
    for (const TMoveNode* node : const_cast<TMoveTree&>(t.game.Tree()).MainLine())
        main.push_back(node->Text);
    EXPECT_EQ(main.back(), t.game.Position().m_MoveList[4].ChineseText);
    EXPECT_FALSE(t.game.PromoteVariation());

    // The old main line is a variation now: deleting it from inside goes back to where it began.
    ASSERT_TRUE(t.game.GoToNode(AtPly2()->Children[1]->MainChild()));
    record.log.clear();
    ASSERT_TRUE(t.game.DeleteVariation());
    EXPECT_EQ(t.game.CurrentNode(), AtPly2());
    EXPECT_EQ(AtPly2()->Children.size(), 1u);
    EXPECT_EQ(HistoryLine(t.game.Position()), "h2e2 h9g7 b0c2 b9c7");
    ExpectHistoryFollowsTree();
    EXPECT_EQ(record.log.last(), QStringLiteral("rewrite 4"));
    EXPECT_FALSE(t.game.DeleteVariation());
    EXPECT_EQ(t.game.Tree().NodeCount(), 5);
}

TEST_F(GameTreeTest, CommentsAndMoveNagsOfTheCurrentMove) {
    FourMovesBackToTwo();
    t.game.SetComment("好棋");
    EXPECT_EQ(AtPly2()->Comment, "好棋");
    EXPECT_EQ(record.log, QStringList{QStringLiteral("rewrite 4")});
    t.game.SetComment("好棋");
    EXPECT_EQ(record.log.size(), 1) << "nothing changed, nothing written";

    const_cast<TMoveNode*>(AtPly2())->Nags = {14}; // a position NAG read from a record
    ASSERT_TRUE(t.game.SetMoveNag(1));
    ASSERT_TRUE(t.game.SetMoveNag(5));
    EXPECT_EQ(AtPly2()->Nags, (std::vector<uint8_t>{5, 14})) << "the move NAG is replaced";
    ASSERT_TRUE(t.game.SetMoveNag(0));
    EXPECT_EQ(AtPly2()->Nags, std::vector<uint8_t>{14});
    EXPECT_FALSE(t.game.SetMoveNag(7));

    ASSERT_TRUE(t.game.GoToPly(0));
    t.game.SetComment("开局前");
    EXPECT_EQ(t.game.Tree().Root()->Comment, "开局前");
    EXPECT_FALSE(t.game.SetMoveNag(1)) << "the start has no move";
}

// A game loaded with its tree is shown at the entry it came with, its variations kept; take-back
// against the engine moves the current node with the history.
TEST_F(GameTreeTest, ALoadedTreeIsKeptAndTakeBackFollowsIt) {
    FourMovesBackToTwo();
    ask.answer = TBranchChoice::Variation;
    t.Click("b0c2");
    TccPosition game = t.game.Position();
    TMoveTree tree = t.game.Tree().Clone();
    FollowLine(game, tree.MainLine().back());
    ASSERT_EQ(game.m_CurIndex, 4);
    game.GoTo(3);

    t.game.LoadGame(game, std::move(tree));
    EXPECT_EQ(t.game.Tree().NodeCount(), 6);
    EXPECT_EQ(t.game.CurrentNode()->Ply(), 3);
    EXPECT_TRUE(t.game.CurrentNode()->OnMainLine());
    ExpectHistoryFollowsTree();

    ASSERT_TRUE(t.game.GoToPly(4));
    t.game.actAiBlackExecute(); // Red to move: the engine waits for the user
    t.game.actRollbackExecute();
    EXPECT_EQ(t.game.CurrentNode(), AtPly2());
    ExpectHistoryFollowsTree();
}

// An analysis hands back a copy of the tree with comments, NAGs and a variation added: the game
// takes it and stays on the move it showed, in a variation too; a tree of other moves is refused.
TEST_F(GameTreeTest, AnAnnotatedTreeOfTheSameGameIsTakenAndTheShownMoveStays) {
    FourMovesBackToTwo();
    ask.answer = TBranchChoice::Variation;
    t.Click("b0c2"); // a variation at ply 3, shown
    TMoveTree annotated = t.game.Tree().Clone();
    TMoveNode* ply3 = annotated.MainLine()[3];
    ply3->Comment = "[%eval +0.35/12]";
    ply3->Nags = {2};
    annotated.AddMove(ply3->Parent, CoordToMove("g3g4"), "兵三进一");
    record.log.clear();

    ASSERT_TRUE(t.game.TakeAnnotatedTree(std::move(annotated)));
    EXPECT_EQ(AtPly2()->Children[0]->Comment, "[%eval +0.35/12]");
    EXPECT_EQ(t.game.Tree().NodeCount(), 7);
    EXPECT_EQ(TreeLine(t.game), "h2e2 h9g7 b0c2");
    ExpectHistoryFollowsTree();
    EXPECT_EQ(record.log, QStringList{QStringLiteral("rewrite 3")});

    TMoveTree other = MainLineTree(t.game.Position()); // the variation's line as main line
    EXPECT_FALSE(t.game.TakeAnnotatedTree(std::move(other)));
    EXPECT_EQ(t.game.Tree().NodeCount(), 7);
}

} // namespace
