#include "game/game_end_text.h"

#include "position/board.h"

#include <QCoreApplication>

namespace {

const char* const kContext = "TGameEnd";

// Indexed by the losing side (Red, Black).
const char* const kMated[] = {QT_TRANSLATE_NOOP("TGameEnd", "红方被将死，黑胜"),
                              QT_TRANSLATE_NOOP("TGameEnd", "黑方被将死，红胜")};
const char* const kStalemated[] = {QT_TRANSLATE_NOOP("TGameEnd", "红方被困毙，黑胜"),
                                   QT_TRANSLATE_NOOP("TGameEnd", "黑方被困毙，红胜")};
const char* const kPerpetualCheck[] = {QT_TRANSLATE_NOOP("TGameEnd", "红方长将判负，黑胜"),
                                       QT_TRANSLATE_NOOP("TGameEnd", "黑方长将判负，红胜")};
const char* const kPerpetualChase[] = {QT_TRANSLATE_NOOP("TGameEnd", "红方长捉判负，黑胜"),
                                       QT_TRANSLATE_NOOP("TGameEnd", "黑方长捉判负，红胜")};
const char* const kTime[] = {QT_TRANSLATE_NOOP("TGameEnd", "红方超时判负，黑胜"),
                             QT_TRANSLATE_NOOP("TGameEnd", "黑方超时判负，红胜")};
const char* const kResigned[] = {QT_TRANSLATE_NOOP("TGameEnd", "红方认输，黑胜"),
                                 QT_TRANSLATE_NOOP("TGameEnd", "黑方认输，红胜")};
const char* const kAdjudicatedLoss[] = {QT_TRANSLATE_NOOP("TGameEnd", "裁定红方负，黑胜"),
                                        QT_TRANSLATE_NOOP("TGameEnd", "裁定黑方负，红胜")};
const char* const kAdjudicatedDraw = QT_TRANSLATE_NOOP("TGameEnd", "裁定和棋");
const char* const kBothCheck = QT_TRANSLATE_NOOP("TGameEnd", "双方长将，和棋");
const char* const kBothChase = QT_TRANSLATE_NOOP("TGameEnd", "双方长捉，和棋");
const char* const kRepetition = QT_TRANSLATE_NOOP("TGameEnd", "重复局面，和棋");
const char* const kMoveLimit = QT_TRANSLATE_NOOP("TGameEnd", "%1回合无吃子，和棋");
const char* const kMaterial = QT_TRANSLATE_NOOP("TGameEnd", "双方均无进攻子力，和棋");
const char* const kAgreed = QT_TRANSLATE_NOOP("TGameEnd", "双方议和");

QString Tr(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

} // namespace

QString GameEndText(const TGameVerdict& verdict, int moveLimit) {
    const int loser = LoserOf(verdict.Result);
    const size_t index = loser == tcc::kBlack ? 1 : 0;
    switch (verdict.Reason) {
    case TEndReason::Mate:
        return Tr(kMated[index]);
    case TEndReason::Stalemate:
        return Tr(kStalemated[index]);
    case TEndReason::PerpetualCheck:
        return Tr(loser < 0 ? kBothCheck : kPerpetualCheck[index]);
    case TEndReason::PerpetualChase:
        return Tr(loser < 0 ? kBothChase : kPerpetualChase[index]);
    case TEndReason::Repetition:
        return Tr(kRepetition);
    case TEndReason::MoveLimit:
        return Tr(kMoveLimit).arg(moveLimit);
    case TEndReason::Material:
        return Tr(kMaterial);
    case TEndReason::Time:
        return Tr(kTime[index]);
    case TEndReason::Resigned:
        return Tr(kResigned[index]);
    case TEndReason::Agreed:
        return Tr(kAgreed);
    case TEndReason::Adjudicated:
        return Tr(loser < 0 ? kAdjudicatedDraw : kAdjudicatedLoss[index]);
    case TEndReason::None:
        break;
    }
    return QString();
}
