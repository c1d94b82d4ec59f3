#pragma once

#include "game/game_hooks.h"
#include "records/gameinfo_model.h"
#include "records/movelist_text.h"

#include <QObject>

// What the records dock shows of the game: the move list text (the whole tree) and the
// game-information grid,
// kept in step with the game controller's record notifications. Everything it is told goes on
// to the next record (the auto-save file) unchanged.
class TGameRecordView : public QObject, public IGameRecord {
    Q_OBJECT

public:
    explicit TGameRecordView(QObject* parent = nullptr);

    // The record that hears every notification after the view, or nullptr.
    void SetNext(IGameRecord* next) { FNext = next; }

    const TMoveListText& MoveList() const { return FMoveList; }
    TGameInfoModel& GameInfo() { return FGameInfo; }

    void MoveAppended(const TccPosition& position, const TMoveTree& tree,
                      const THistoryMove& move) override;
    void GameRewritten(const TccPosition& position, const TMoveTree& tree) override;
    void GameReplacing(const TccPosition& previous) override;

Q_SIGNALS:
    void MoveListChanged();

private:
    TMoveListText FMoveList;
    TGameInfoModel FGameInfo;
    IGameRecord* FNext = nullptr;
};
