#include "game/game_line.h"
#include "game/gamecontroller.h"

#include <algorithm>

// The game as a tree: where a move goes in it, moving about it, and its variations, comments and
// NAGs. The history of FPosition is always the line through the current node.

namespace {

// The move NAGs of the short menu: "!", "?", "!!", "??", "!?", "?!".
constexpr int kLastMoveNag = 6;

bool InTree(const TMoveTree& tree, const TMoveNode* node) {
    while (node && node->Parent)
        node = node->Parent;
    return node != nullptr && node == tree.Root();
}

// The first node of the innermost variation holding `node`, or nullptr on the main line.
TMoveNode* VariationStart(TMoveNode* node) {
    for (; node && node->Parent; node = node->Parent)
        if (node->IndexInParent() > 0)
            return node;
    return nullptr;
}

} // namespace

std::optional<TBranchChoice> TGameController::ChooseBranch(int move) {
    if (FNode->Children.empty() || TMoveTree::FindChild(FNode, move))
        return TBranchChoice::Overwrite; // nothing is branched off
    if (FBranchPolicy)
        return FBranchPolicy;
    const TMoveNode* asked = FNode;
    const int serial = FTurnSerial;
    bool remember = false;
    const TBranchChoice choice = FAsk->AskBranch(remember);
    // The question may have waited in an event loop while the game went on.
    if (choice == TBranchChoice::Cancel || asked != FNode || serial != FTurnSerial || FGameOver)
        return std::nullopt;
    if (remember)
        FBranchPolicy = choice;
    return choice;
}

void TGameController::RecordInTree(int move, TBranchChoice whenBranching) {
    TMoveNode* parent = FNode;
    const THistoryMove& entry = FPosition.m_MoveList[size_t(FPosition.m_CurIndex)];
    if (TMoveNode* known = TMoveTree::FindChild(parent, move)) {
        // The recorded move again: the game follows its line, which stays as it was.
        SetCurrentNode(known);
        FollowLine(FPosition, known);
        return;
    }
    const bool atMainEnd = parent->Children.empty() && parent->OnMainLine();
    TMoveNode* node = whenBranching == TBranchChoice::Overwrite
                          ? FTree.ReplaceContinuation(parent, move, entry.ChineseText)
                          : FTree.AddMove(parent, move, entry.ChineseText);
    SetCurrentNode(node);
    if (atMainEnd)
        FRecord->MoveAppended(FPosition, FTree, entry);
    else
        FRecord->GameRewritten(FPosition, FTree);
}

void TGameController::SetCurrentNode(TMoveNode* node) {
    if (node == FNode)
        return;
    FNode = node;
    Q_EMIT CurrentNodeChanged();
}

bool TGameController::GoToNode(const TMoveNode* node) {
    if (!node || node == FNode || !InTree(FTree, node) || !Commands().GotoMove)
        return false;
    // The tree is the controller's own: the node found in it may be changed.
    MoveToNode(const_cast<TMoveNode*>(node), FAnalyzeDown);
    return true;
}

void TGameController::MoveToNode(TMoveNode* node, bool abandonSearch) {
    Guarded([&] {
        // The analysis (or pondering) of the position left behind is of no use any more.
        if (abandonSearch)
            AbandonSearch();
        PauseClock(); // the time so far goes to the side that was to move
        FollowLine(FPosition, node);
        SetCurrentNode(node);
        FMoverSide = FPosition.m_Side;
        // The marks of the shown move replace any selection on the board.
        ClearSelection();
        ShowCurrentEntry();
        UpdateCommands();
        // Browsing a record with nobody playing leaves the clocks alone.
        NextTurn(!ClockWanted());
    });
}

bool TGameController::EnterVariation() {
    return FNode->Children.size() > 1 && GoToNode(FNode->Children[1].get());
}

bool TGameController::LeaveVariation() {
    const TMoveNode* start = VariationStart(FNode);
    return start != nullptr && GoToNode(start->Parent);
}

bool TGameController::PromoteVariation() {
    if (FNode->OnMainLine() || !Commands().GotoMove)
        return false;
    FTree.PromoteToMainLine(FNode);
    TreeEdited();
    return true;
}

bool TGameController::DeleteVariation() {
    TMoveNode* start = VariationStart(FNode);
    if (!start || !Commands().GotoMove)
        return false;
    // The current node goes with the variation: step off it first.
    MoveToNode(start->Parent, FAnalyzeDown);
    FTree.Remove(start);
    TreeEdited();
    return true;
}

void TGameController::SetComment(const std::string& comment) {
    if (FNode->Comment == comment)
        return;
    FNode->Comment = comment;
    TreeEdited();
}

bool TGameController::SetMoveNag(int nag) {
    if (FNode->IsRoot() || nag < 0 || nag > kLastMoveNag)
        return false;
    std::vector<uint8_t>& nags = FNode->Nags;
    std::erase_if(nags, [](uint8_t glyph) { return glyph >= 1 && glyph <= kLastMoveNag; });
    if (nag != 0)
        nags.insert(nags.begin(), uint8_t(nag));
    TreeEdited();
    return true;
}

bool TGameController::TakeAnnotatedTree(TMoveTree tree) {
    const std::vector<TMoveNode*> oldLine = FTree.MainLine(), newLine = tree.MainLine();
    if (oldLine.size() != newLine.size())
        return false;
    for (size_t i = 1; i < oldLine.size(); ++i)
        if (oldLine[i]->Move != newLine[i]->Move)
            return false;
    // An analysis only adds children behind the ones there, so the shown move keeps its path.
    std::vector<int> path;
    for (const TMoveNode* node = FNode; !node->IsRoot(); node = node->Parent)
        path.push_back(node->IndexInParent());
    FTree = std::move(tree);
    TMoveNode* node = FTree.Root();
    for (auto index = path.rbegin(); index != path.rend(); ++index) {
        if (*index < 0 || size_t(*index) >= node->Children.size())
            break;
        node = node->Children[size_t(*index)].get();
    }
    // The lists are laid out from the new tree before anyone asks for the shown move.
    FNode = node;
    TreeEdited();
    Q_EMIT CurrentNodeChanged();
    return true;
}

void TGameController::TreeEdited() {
    Guarded([&] { FRecord->GameRewritten(FPosition, FTree); });
}
