#include "records/gamerecord_view.h"

#include "position/tcc_position.h"
#include "records/move_tree.h"

namespace {

const TMoveNode* MainLineEnd(const TMoveTree& tree) {
    const TMoveNode* node = tree.Root();
    while (node->MainChild())
        node = node->MainChild();
    return node;
}

} // namespace

TGameRecordView::TGameRecordView(QObject* parent) : QObject(parent) {}

void TGameRecordView::MoveAppended(const TccPosition& position, const TMoveTree& tree,
                                   const THistoryMove& move) {
    // A plain line grows at its end; anything else is laid out anew.
    if (tree.HasAnnotations())
        FMoveList.Rebuild(tree);
    else
        FMoveList.AddEntry(position.m_CurIndex, QString::fromStdString(move.ChineseText),
                           MainLineEnd(tree));
    Q_EMIT MoveListChanged();
    if (FNext != nullptr)
        FNext->MoveAppended(position, tree, move);
}

void TGameRecordView::GameRewritten(const TccPosition& position, const TMoveTree& tree) {
    FMoveList.Rebuild(tree);
    FGameInfo.Refresh(position);
    Q_EMIT MoveListChanged();
    if (FNext != nullptr)
        FNext->GameRewritten(position, tree);
}

void TGameRecordView::GameReplacing(const TccPosition& previous) {
    if (FNext != nullptr)
        FNext->GameReplacing(previous);
}
