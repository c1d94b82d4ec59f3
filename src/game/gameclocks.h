#pragma once

#include "engine/enginelevel.h"
#include "game/clocktime.h"

#include <QString>
#include <array>

// The two sides' clocks in milliseconds (remaining, used, this move) and the rules that change
// them: charging elapsed time to the side to move, the increment with operating time and the
// byoyomi floor, and the search command made from the level and the clocks.
class TGameClocks {
public:
    struct TSideClock {
        qint32 Remaining = 0;
        qint32 Used = 0;
        qint32 ThisMove = 0;
        bool operator==(const TSideClock&) const = default;
    };

    const TSideClock& Side(int side) const { return FSides[side & 1]; }
    TDisplayType Display() const { return FDisplay; }

    // Back to the start of a game under the level: all six times 0, then under a game time
    // control both remaining times set to the game time.
    void ResetClocks(const TEngineLevel& level);
    // A side starts thinking: its this-move time restarts at 0 from the tick given.
    void StartMove(int side, qint64 now);
    // Moves the time since the last tick from the side's remaining time to its used times.
    void ChargeElapsedTime(int side, qint64 now);
    // After a move under a game time control: increment minus operating time, then the
    // byoyomi floor.
    void AddIncrement(int side, const TEngineLevel& level);
    // Sets a side's remaining time, as the user's adjustment does; a negative value keeps it.
    void AdjustRemaining(int side, qint32 remaining);

    // The search command for the side to move: "go [ponder ]" and the level's limits.
    QString BuildGoCommand(const TEngineLevel& level, int sideToMove, bool ponder) const;

private:
    std::array<TSideClock, 2> FSides{};
    TDisplayType FDisplay = TDisplayType::dtUsedTime;
    qint64 FLastTick = 0;
};
