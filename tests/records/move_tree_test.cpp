#include "records/move_tree.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// root - a - b - c, with x a variation of a and y a variation of b.
struct TSmallTree {
    TMoveTree Tree;
    TMoveNode *A, *B, *C, *X, *Y;
    TSmallTree() {
        A = Tree.AddMove(Tree.Root(), 1, "a");
        B = Tree.AddMove(A, 2, "b");
        C = Tree.AddMove(B, 3, "c");
        X = Tree.AddMove(Tree.Root(), 4, "x");
        Y = Tree.AddMove(A, 5, "y");
    }
};

TEST(MoveTree, AddsMovesOnceAndTellsWhereEachNodeStands) {
    TSmallTree t;
    EXPECT_EQ(t.Tree.AddMove(t.Tree.Root(), 4, "other"), t.X); // the move is there already
    EXPECT_EQ(t.Tree.NodeCount(), 6);
    EXPECT_EQ(t.C->Ply(), 3);
    EXPECT_EQ(t.Y->IndexInParent(), 1);
    EXPECT_EQ(t.Tree.Root()->IndexInParent(), -1);
    EXPECT_TRUE(t.C->OnMainLine());
    EXPECT_FALSE(t.Y->OnMainLine());
    EXPECT_EQ(t.Tree.MainLine(), (std::vector<TMoveNode*>{t.Tree.Root(), t.A, t.B, t.C}));
    EXPECT_EQ(TMoveTree::LineThrough(t.Y), (std::vector<TMoveNode*>{t.Tree.Root(), t.A, t.Y}));
    EXPECT_TRUE(t.Tree.HasAnnotations());
}

TEST(MoveTree, PromotesReplacesAndRemovesLines) {
    TSmallTree t;
    t.Tree.PromoteToMainLine(t.Y);
    EXPECT_EQ(t.Tree.MainLine(), (std::vector<TMoveNode*>{t.Tree.Root(), t.A, t.Y}));
    EXPECT_EQ(t.B->IndexInParent(), 1); // the displaced line stays, right behind
    t.Tree.PromoteOneStep(t.X);
    EXPECT_EQ(t.Tree.Root()->MainChild(), t.X);
    t.Tree.PromoteOneStep(t.X); // already first: no change
    EXPECT_EQ(t.Tree.Root()->MainChild(), t.X);

    EXPECT_EQ(t.Tree.Remove(t.B), t.A);
    EXPECT_EQ(t.Tree.NodeCount(), 4);
    EXPECT_EQ(t.Tree.Remove(t.Tree.Root()), t.Tree.Root());
    TMoveNode* z = t.Tree.ReplaceContinuation(t.A, 6, "z");
    EXPECT_EQ(t.A->Children.size(), 1u);
    EXPECT_EQ(z->Text, "z");
    t.Tree.Clear();
    EXPECT_EQ(t.Tree.NodeCount(), 1);
    EXPECT_FALSE(t.Tree.HasAnnotations());
}

TEST(MoveTree, ClonesAndComparesEveryField) {
    TSmallTree t;
    t.B->Nags = {1, 3};
    t.Tree.Root()->Comment = "before";
    TMoveTree copy = t.Tree.Clone();
    EXPECT_TRUE(SameTree(*copy.Root(), *t.Tree.Root()));
    EXPECT_EQ(copy.Root()->MainChild()->Parent, copy.Root());

    // Each difference on its own is seen.
    const auto differs = [&](auto change) {
        TMoveTree other = t.Tree.Clone();
        change(other);
        return !SameTree(*other.Root(), *t.Tree.Root());
    };
    EXPECT_TRUE(differs([](TMoveTree& o) { o.Root()->MainChild()->MainChild()->Nags.pop_back(); }));
    EXPECT_TRUE(differs([](TMoveTree& o) { o.Root()->Comment = "after"; }));
    EXPECT_TRUE(differs([](TMoveTree& o) { o.Root()->MainChild()->Text = "A"; }));
    EXPECT_TRUE(differs([](TMoveTree& o) { o.Root()->MainChild()->Move = 9; }));
    EXPECT_TRUE(differs([](TMoveTree& o) { o.PromoteOneStep(o.Root()->Children[1].get()); }));
    EXPECT_TRUE(differs([](TMoveTree& o) { o.Remove(o.MainLine().back()); }));

    TMoveTree moved = std::move(copy);
    EXPECT_EQ(moved.NodeCount(), 6);
    EXPECT_EQ(copy.NodeCount(), 1); // a moved-from tree is an empty one
}

TEST(MoveTree, AVeryLongLineIsClonedComparedAndFreedWithoutRecursion) {
    TMoveTree tree;
    TMoveNode* node = tree.Root();
    for (int i = 0; i < 200000; ++i)
        node = tree.AddMove(node, 1 + i % 2, "m");
    const TMoveTree copy = tree.Clone();
    EXPECT_TRUE(SameTree(*copy.Root(), *tree.Root()));
    EXPECT_EQ(tree.NodeCount(), 200001);
    EXPECT_FALSE(tree.HasAnnotations());
}

} // namespace
