#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TccPosition;

// One position of an annotated record, reached by `Move` from its parent. The first child
// continues the line; further children are variations: alternatives to the first child's move.
// Plain C++; texts are UTF-8.
struct TMoveNode {
    int Move = 0;              // tcc::MoveCode(src, dst); 0 at the root
    std::string Text;          // the move in Chinese notation, four characters; empty at the root
    std::vector<uint8_t> Nags; // numeric annotation glyphs in the order read: 1 "!", 2 "?" ...
    std::string Comment;       // after the move; at the root, before the first move
    TMoveNode* Parent = nullptr;
    std::vector<std::unique_ptr<TMoveNode>> Children;

    bool IsRoot() const { return Parent == nullptr; }
    TMoveNode* MainChild() const { return Children.empty() ? nullptr : Children.front().get(); }
    // 0 at the root.
    int Ply() const;
    // Where the node stands among its parent's children: 0 on the parent's line; -1 at the root.
    int IndexInParent() const;
    // Whether every node from the root to here is a first child.
    bool OnMainLine() const;
};

// The move tree of one game. The root stands for the start position. Deep lines are freed
// without recursion, so a record of thousands of moves never exhausts the stack.
class TMoveTree {
public:
    TMoveTree();
    ~TMoveTree();
    TMoveTree(TMoveTree&& other) noexcept;
    TMoveTree& operator=(TMoveTree&& other) noexcept;
    TMoveTree(const TMoveTree&) = delete;
    TMoveTree& operator=(const TMoveTree&) = delete;

    TMoveTree Clone() const;
    // Back to a root without moves or comment.
    void Clear();

    TMoveNode* Root() { return FRoot.get(); }
    const TMoveNode* Root() const { return FRoot.get(); }

    // The child of `parent` that plays `move`, or nullptr.
    static TMoveNode* FindChild(const TMoveNode* parent, int move);
    // The child of `parent` that plays `move`: the one already there, else a new last child
    // (a variation when the parent already has a continuation).
    TMoveNode* AddMove(TMoveNode* parent, int move, std::string text);
    // Drops everything after `parent` and continues it with `move` alone.
    TMoveNode* ReplaceContinuation(TMoveNode* parent, int move, std::string text);
    // Makes the line through `node` the main line: the node and each of its ancestors become
    // their parent's first child; the lines they displace keep their order behind them.
    void PromoteToMainLine(TMoveNode* node);
    // Moves `node` one place towards the front among its siblings.
    void PromoteOneStep(TMoveNode* node);
    // Removes `node` and everything after it; the root cannot be removed. Returns the parent.
    TMoveNode* Remove(TMoveNode* node);

    // The nodes of the main line, root first.
    std::vector<TMoveNode*> MainLine();
    // The line through `node`: the path from the root to it, then its first children to the end.
    static std::vector<TMoveNode*> LineThrough(TMoveNode* node);
    // The path from the root to `node`, root first.
    static std::vector<TMoveNode*> PathTo(TMoveNode* node);

    int NodeCount() const; // the root included
    // Anything beyond a plain line of moves: a variation, a comment or a NAG.
    bool HasAnnotations() const;

private:
    std::unique_ptr<TMoveNode> FRoot;
};

// A tree of the game's history alone: one line of its moves and their texts.
TMoveTree MainLineTree(const TccPosition& game);

// Frees a subtree without recursion.
void DestroySubtree(std::unique_ptr<TMoveNode> node);
// Same moves, texts, NAGs, comments and order of children, node for node.
bool SameTree(const TMoveNode& a, const TMoveNode& b);
