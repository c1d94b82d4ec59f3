#include "records/move_tree.h"

#include "position/tcc_position.h"

#include <algorithm>
#include <utility>

int TMoveNode::Ply() const {
    int ply = 0;
    for (const TMoveNode* node = this; node->Parent; node = node->Parent)
        ++ply;
    return ply;
}

int TMoveNode::IndexInParent() const {
    if (!Parent)
        return -1;
    const auto& siblings = Parent->Children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return int(i);
    return -1;
}

bool TMoveNode::OnMainLine() const {
    for (const TMoveNode* node = this; node->Parent; node = node->Parent)
        if (node->Parent->Children.front().get() != node)
            return false;
    return true;
}

void DestroySubtree(std::unique_ptr<TMoveNode> node) {
    std::vector<std::unique_ptr<TMoveNode>> pending;
    pending.push_back(std::move(node));
    while (!pending.empty()) {
        std::unique_ptr<TMoveNode> current = std::move(pending.back());
        pending.pop_back();
        if (!current)
            continue;
        for (auto& child : current->Children)
            pending.push_back(std::move(child));
        current->Children.clear();
    }
}

TMoveTree::TMoveTree() : FRoot(std::make_unique<TMoveNode>()) {}

TMoveTree::~TMoveTree() {
    DestroySubtree(std::move(FRoot));
}

TMoveTree::TMoveTree(TMoveTree&& other) noexcept
    : FRoot(std::exchange(other.FRoot, std::make_unique<TMoveNode>())) {}

TMoveTree& TMoveTree::operator=(TMoveTree&& other) noexcept {
    if (this != &other) {
        DestroySubtree(std::move(FRoot));
        FRoot = std::exchange(other.FRoot, std::make_unique<TMoveNode>());
    }
    return *this;
}

TMoveTree TMoveTree::Clone() const {
    TMoveTree copy;
    std::vector<std::pair<const TMoveNode*, TMoveNode*>> pending{{FRoot.get(), copy.FRoot.get()}};
    while (!pending.empty()) {
        auto [from, to] = pending.back();
        pending.pop_back();
        to->Move = from->Move;
        to->Text = from->Text;
        to->Nags = from->Nags;
        to->Comment = from->Comment;
        to->Children.reserve(from->Children.size());
        for (const auto& child : from->Children) {
            to->Children.push_back(std::make_unique<TMoveNode>());
            to->Children.back()->Parent = to;
            pending.emplace_back(child.get(), to->Children.back().get());
        }
    }
    return copy;
}

void TMoveTree::Clear() {
    DestroySubtree(std::move(FRoot));
    FRoot = std::make_unique<TMoveNode>();
}

TMoveNode* TMoveTree::FindChild(const TMoveNode* parent, int move) {
    for (const auto& child : parent->Children)
        if (child->Move == move)
            return child.get();
    return nullptr;
}

TMoveNode* TMoveTree::AddMove(TMoveNode* parent, int move, std::string text) {
    if (TMoveNode* existing = FindChild(parent, move))
        return existing;
    auto node = std::make_unique<TMoveNode>();
    node->Move = move;
    node->Text = std::move(text);
    node->Parent = parent;
    parent->Children.push_back(std::move(node));
    return parent->Children.back().get();
}

TMoveNode* TMoveTree::ReplaceContinuation(TMoveNode* parent, int move, std::string text) {
    for (auto& child : parent->Children)
        DestroySubtree(std::move(child));
    parent->Children.clear();
    return AddMove(parent, move, std::move(text));
}

void TMoveTree::PromoteOneStep(TMoveNode* node) {
    const int index = node->IndexInParent();
    if (index > 0)
        std::swap(node->Parent->Children[index - 1], node->Parent->Children[index]);
}

void TMoveTree::PromoteToMainLine(TMoveNode* node) {
    for (; node && node->Parent; node = node->Parent) {
        auto& siblings = node->Parent->Children;
        const int index = node->IndexInParent();
        if (index > 0)
            std::rotate(siblings.begin(), siblings.begin() + index, siblings.begin() + index + 1);
    }
}

TMoveNode* TMoveTree::Remove(TMoveNode* node) {
    TMoveNode* parent = node->Parent;
    if (!parent)
        return node;
    auto& siblings = parent->Children;
    const int index = node->IndexInParent();
    DestroySubtree(std::move(siblings[index]));
    siblings.erase(siblings.begin() + index);
    return parent;
}

std::vector<TMoveNode*> TMoveTree::MainLine() {
    return LineThrough(FRoot.get());
}

std::vector<TMoveNode*> TMoveTree::PathTo(TMoveNode* node) {
    std::vector<TMoveNode*> path;
    for (; node; node = node->Parent)
        path.push_back(node);
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<TMoveNode*> TMoveTree::LineThrough(TMoveNode* node) {
    std::vector<TMoveNode*> line = PathTo(node);
    for (TMoveNode* next = node->MainChild(); next; next = next->MainChild())
        line.push_back(next);
    return line;
}

namespace {

// Calls visit(node) for every node of the subtree, without recursion.
template <class Visit>
void ForEachNode(const TMoveNode* root, Visit&& visit) {
    std::vector<const TMoveNode*> pending{root};
    while (!pending.empty()) {
        const TMoveNode* node = pending.back();
        pending.pop_back();
        if (!visit(*node))
            return;
        for (const auto& child : node->Children)
            pending.push_back(child.get());
    }
}

} // namespace

int TMoveTree::NodeCount() const {
    int count = 0;
    ForEachNode(FRoot.get(), [&](const TMoveNode&) {
        ++count;
        return true;
    });
    return count;
}

bool TMoveTree::HasAnnotations() const {
    bool found = false;
    ForEachNode(FRoot.get(), [&](const TMoveNode& node) {
        found = node.Children.size() > 1 || !node.Nags.empty() || !node.Comment.empty();
        return !found;
    });
    return found;
}

bool SameTree(const TMoveNode& a, const TMoveNode& b) {
    std::vector<std::pair<const TMoveNode*, const TMoveNode*>> pending{{&a, &b}};
    while (!pending.empty()) {
        auto [x, y] = pending.back();
        pending.pop_back();
        if (x->Move != y->Move || x->Text != y->Text || x->Nags != y->Nags ||
            x->Comment != y->Comment || x->Children.size() != y->Children.size())
            return false;
        for (size_t i = 0; i < x->Children.size(); ++i)
            pending.emplace_back(x->Children[i].get(), y->Children[i].get());
    }
    return true;
}

TMoveTree MainLineTree(const TccPosition& game) {
    TMoveTree tree;
    TMoveNode* node = tree.Root();
    for (int i = 1; i <= game.LastIndex(); ++i) {
        const THistoryMove& entry = game.m_MoveList[size_t(i)];
        node = tree.AddMove(node, tcc::MoveCode(entry.SrcSq, entry.DstSq), entry.ChineseText);
    }
    return tree;
}
