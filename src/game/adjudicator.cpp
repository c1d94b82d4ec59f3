#include "game/adjudicator.h"

#include "config/location_settings.h"
#include "position/board.h"

#include <cstdlib>

namespace {

constexpr int kMateScore = 30000;

} // namespace

TAdjudication AdjudicationFrom(const TLocationSettings& settings) {
    TAdjudication rules;
    rules.ResignScore = settings.ResignScore;
    rules.ResignMoves = settings.AdjudicateResign ? settings.ResignMoves : 0;
    rules.DrawScore = settings.DrawScore;
    rules.DrawMoves = settings.AdjudicateDraw ? settings.DrawMoves : 0;
    rules.DrawFromMove = settings.DrawFromMove;
    return rules;
}

void TAdjudicator::Reset() {
    FLosing[0] = FLosing[1] = 0;
    FLevel = 0;
}

TGameVerdict TAdjudicator::AddScore(int side, int ply, int redScore) {
    side &= 1;
    const int own = side == tcc::kRed ? redScore : -redScore;
    FLosing[side] = own <= -FRules.ResignScore ? FLosing[side] + 1 : 0;
    if (FRules.ResignMoves > 0 && FLosing[side] >= FRules.ResignMoves)
        return {WinFor(1 - side), TEndReason::Adjudicated};
    const bool counted = (ply + 1) / 2 >= FRules.DrawFromMove;
    FLevel = counted && std::abs(redScore) <= FRules.DrawScore ? FLevel + 1 : 0;
    if (FRules.DrawMoves > 0 && FLevel >= 2 * FRules.DrawMoves)
        return {TGameResult::Draw, TEndReason::Adjudicated};
    return {};
}

bool EngineAcceptsDraw(const QString& gridScore, int engineSide, int drawScore) {
    int redScore = 0;
    if (!ParseGridScore(gridScore, redScore))
        return false;
    const int own = (engineSide & 1) == tcc::kRed ? redScore : -redScore;
    return own <= drawScore;
}

bool ParseGridScore(const QString& text, int& centipawns) {
    QString number = text.trimmed();
    const bool mate = number.startsWith(QStringLiteral("mate"));
    if (mate)
        number = number.mid(4).trimmed();
    while (!number.isEmpty() && !number.back().isDigit())
        number.chop(1); // a bound mark such as "?"
    bool ok = false;
    const int value = number.toInt(&ok);
    if (!ok)
        return false;
    centipawns = mate ? (value < 0 ? -kMateScore : kMateScore) : value;
    return true;
}
