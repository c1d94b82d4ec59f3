#include "records/gamerecord_view.h"

#include "position/tcc_position.h"

TGameRecordView::TGameRecordView(QObject* parent) : QObject(parent) {}

void TGameRecordView::MoveAppended(const TccPosition& position, const THistoryMove& move) {
    FMoveList.AddEntry(position.m_CurIndex, QString::fromStdString(move.ChineseText));
    Q_EMIT MoveListChanged();
    if (FNext != nullptr)
        FNext->MoveAppended(position, move);
}

void TGameRecordView::GameRewritten(const TccPosition& position) {
    FMoveList.Rebuild(position);
    FGameInfo.Refresh(position);
    Q_EMIT MoveListChanged();
    if (FNext != nullptr)
        FNext->GameRewritten(position);
}

void TGameRecordView::GameReplacing(const TccPosition& previous) {
    if (FNext != nullptr)
        FNext->GameReplacing(previous);
}
