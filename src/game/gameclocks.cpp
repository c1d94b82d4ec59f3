#include "game/gameclocks.h"

#include <algorithm>

void TGameClocks::ResetClocks(const TEngineLevel& level) {
    FSides = {};
    switch (level.Kind) {
    case TEngineLevel::FixedDepth:
    case TEngineLevel::TimePerMove:
        FDisplay = TDisplayType::dtUsedTime;
        break;
    case TEngineLevel::TimePerGame:
        FDisplay = TDisplayType::dtLeftTime;
        FSides[0].Remaining = FSides[1].Remaining = level.GameTime * 60000;
        break;
    default:
        break;
    }
}

void TGameClocks::StartMove(int side, qint64 now) {
    FSides[side & 1].ThisMove = 0;
    FLastTick = now;
}

void TGameClocks::ChargeElapsedTime(int side, qint64 now) {
    const auto elapsed = static_cast<qint32>(now - FLastTick);
    FLastTick = now;
    TSideClock& clock = FSides[side & 1];
    clock.ThisMove += elapsed;
    clock.Used += elapsed;
    clock.Remaining -= elapsed;
}

void TGameClocks::AddIncrement(int side, const TEngineLevel& level) {
    if (level.Kind != TEngineLevel::TimePerGame)
        return;
    TSideClock& clock = FSides[side & 1];
    clock.Remaining += (level.Increment - level.OperatingTime) * 1000;
    if (level.Byoyomi != 0 && clock.Remaining < (level.Byoyomi - level.OperatingTime) * 1000)
        clock.Remaining = level.Byoyomi * 1000;
}

void TGameClocks::AdjustRemaining(int side, qint32 remaining) {
    if (remaining >= 0)
        FSides[side & 1].Remaining = remaining;
}

QString TGameClocks::BuildGoCommand(const TEngineLevel& level, int sideToMove, bool ponder) const {
    QString limits;
    switch (level.Kind) {
    case TEngineLevel::FixedDepth:
        limits = QString::asprintf("depth %d", level.Depth);
        break;
    case TEngineLevel::TimePerMove:
        limits = QString::asprintf("movetime %d", level.MoveTime * 1000);
        break;
    case TEngineLevel::TimePerGame:
        if (FSides[sideToMove & 1].Remaining > level.ByoyomiThreshold) {
            // The increment goes out in whole seconds; the dialect converts where needed.
            const int increment = std::max(level.Increment, level.Byoyomi);
            const int operating = level.OperatingTime * 1000;
            limits = QString::asprintf("wtime %d winc %d btime %d binc %d",
                                       FSides[0].Remaining - operating, increment,
                                       FSides[1].Remaining - operating, increment);
        } else {
            limits = QString::asprintf("movetime %d", (level.Byoyomi - level.OperatingTime) * 1000);
        }
        break;
    default:
        break;
    }
    return (ponder ? QStringLiteral("go ponder ") : QStringLiteral("go ")) + limits;
}
