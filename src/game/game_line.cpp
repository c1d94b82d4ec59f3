#include "game/game_line.h"

#include "position/board.h"
#include "position/tcc_position.h"
#include "records/move_tree.h"

#include <algorithm>

bool FollowLine(TccPosition& game, TMoveNode* node) {
    const std::vector<TMoveNode*> line = TMoveTree::LineThrough(node);
    // The history is a line from the same start: keep what it shares with the new one.
    size_t common = 1;
    while (common < line.size() && common < game.m_MoveList.size()) {
        const THistoryMove& entry = game.m_MoveList[common];
        if (tcc::MoveCode(entry.SrcSq, entry.DstSq) != line[common]->Move)
            break;
        ++common;
    }
    game.GoTo(int(common) - 1);
    game.m_MoveList.resize(common);
    for (size_t i = common; i < line.size(); ++i) {
        if (!game.RecordMove(line[i]->Move)) {
            game.GoTo(std::min(node->Ply(), game.LastIndex()));
            return false;
        }
    }
    game.GoTo(node->Ply());
    return true;
}

TccPosition MainLineOf(const TccPosition& game, const TMoveTree& tree) {
    TccPosition main = game;
    // Only read: the copy of the game follows the line, the tree stays as it is.
    TMoveNode* node = const_cast<TMoveNode*>(tree.Root());
    while (node->MainChild())
        node = node->MainChild();
    FollowLine(main, node);
    main.GoTo(std::min(game.m_CurIndex, main.LastIndex()));
    return main;
}

TMoveNode* NodeOnLine(TMoveNode* node, int ply) {
    if (ply < 0)
        return nullptr;
    int at = node->Ply();
    for (; at > ply; --at)
        node = node->Parent;
    for (; node && at < ply; ++at)
        node = node->MainChild();
    return node;
}
