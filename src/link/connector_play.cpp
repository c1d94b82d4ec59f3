#include "link/connector.h"
#include "position/board.h"
#include "position/notation.h"

#include <QCoreApplication>

// Moves clicked into the outside window and the arena's buttons.

namespace {

// The outside window's title words, matched as they stand whatever our interface language.
const QString kIdleTitle = QStringLiteral("空闲");
const QString kWaitingTitle = QStringLiteral("等候");

// How long an own move may wait for a point it can click.
constexpr qint64 kHeldMoveLimit = 10000;

} // namespace

bool TConnector::PlayMove(int from, int to) {
    int fromIndex = SquareToIndex(from), toIndex = SquareToIndex(to);
    if (!FConnected || fromIndex < 0 || toIndex < 0)
        return false;
    // An answer that arrives after its game ended, or while an own move is still on its way,
    // belongs to no game on screen.
    if (!FInGame || FAwaitArenaGame || FAwaitEcho || FMovePending)
        return false;
    if (!FPosition.IsLegalMove(from, to)) {
        Report(tr("走法 %1 在对方棋盘的局面中不能走, 没有送出.")
                   .arg(QString::fromStdString(MoveToCoord(tcc::MoveCode(from, to)))));
        return false;
    }
    FSentMove = from * 256 + to;
    FExpectedBoard = FLastBoard;
    const int taken = FExpectedBoard.Codes[size_t(toIndex)];
    if (taken >= 1 && taken <= 14) {
        --FExpectedBoard.Counts[0];
        --FExpectedBoard.Counts[size_t(taken)];
    }
    FExpectedBoard.Codes[size_t(toIndex)] = FExpectedBoard.Codes[size_t(fromIndex)];
    FExpectedBoard.Codes[size_t(fromIndex)] = 0;
    FAwaitEcho = true;
    if (FReversed == 1) {
        fromIndex = kLinkSquares - 1 - fromIndex;
        toIndex = kLinkSquares - 1 - toIndex;
    }
    FPendingFrom = FPoints[size_t(fromIndex)];
    FPendingTo = FPoints[size_t(toIndex)];
    FMovePending = true;
    if (FMoveDelay > 0 && FTicks.Now() < FLastChangeTick + FMoveDelay)
        FDelayTimer.start();
    else
        TrySendPending();
    return true;
}

void TConnector::MoveDelayTick() {
    if (!FMovePending) {
        FDelayTimer.stop();
        return;
    }
    if (FTicks.Now() >= FLastChangeTick + FMoveDelay)
        TrySendPending();
}

// A move that cannot be clicked now (its point covered, the window minimised) waits and is
// tried again at each timer event, with the reason on the status bar; past the time limit the
// link stops, since the game on screen can no longer be played for the user.
void TConnector::TrySendPending() {
    QString why;
    switch (SendMove(FPendingFrom, FPendingTo, why)) {
    case TSendResult::Sent:
        DropPendingMove();
        FEchoSince = FTicks.Now();
        return;
    case TSendResult::Dropped:
        DropOwnMove();
        return;
    case TSendResult::Held:
        break;
    }
    const qint64 now = FTicks.Now();
    if (!FHeldSince) {
        FHeldSince = now;
    } else if (now - *FHeldSince >= kHeldMoveLimit) {
        const QString move = QString::fromStdString(MoveToCoord(FSentMove));
        DropOwnMove();
        Report(tr("走法 %1 在 %2 秒内没能点到对方窗口: %3 连线断开.")
                   .arg(move)
                   .arg(kHeldMoveLimit / 1000)
                   .arg(why));
        Disconnect();
        return;
    }
    Q_EMIT Notice(
        tr("走法 %1 还没有走出: %2").arg(QString::fromStdString(MoveToCoord(FSentMove)), why));
    FDelayTimer.start();
}

namespace {

QString RefusalText(TClickRefusal refusal) {
    switch (refusal) {
    case TClickRefusal::Covered:
        return QCoreApplication::translate("TConnector", "对方棋盘的落点被别的窗口挡住了.");
    case TClickRefusal::Hidden:
        return QCoreApplication::translate("TConnector", "对方窗口被最小化或隐藏了.");
    default:
        return QCoreApplication::translate("TConnector", "点击没能送到对方窗口.");
    }
}

} // namespace

TConnector::TSendResult TConnector::SendMove(QPoint from, QPoint to, QString& why) {
    const std::optional<QRect> rect = FScreen.WindowRect(FBoardWnd);
    if (!rect) {
        why = RefusalText(TClickRefusal::Gone);
        return TSendResult::Held; // the window is gone; the next scan ends the link
    }
    // A damaged scheme must not click somewhere else on the desktop.
    const QRect bounds(QPoint(0, 0), rect->size());
    if (!bounds.contains(from) || !bounds.contains(to)) {
        Report(tr("走子位置超出棋盘窗口, 请检查连接方案."));
        return TSendResult::Dropped;
    }
    const TClickWay way = FMoveStyle == 0   ? TClickWay::Sent
                          : FMoveStyle == 1 ? TClickWay::Posted
                                            : TClickWay::Cursor;
    // Both points are checked first: a piece picked up whose target cannot be clicked would
    // leave the outside board waiting for a click on a square of its own choosing.
    for (QPoint point : {from, to}) {
        const TClickRefusal refusal = FInput.Refusal(FBoardWnd, point, way);
        if (refusal != TClickRefusal::Free) {
            why = RefusalText(refusal);
            return TSendResult::Held;
        }
    }
    const QPoint cursor = way == TClickWay::Cursor ? FInput.CursorPosition() : QPoint();
    TSendResult result = TSendResult::Sent;
    for (QPoint point : {from, to}) {
        // A press that went out is always released; a click that failed ends the move, so the
        // target is never clicked alone.
        const bool pressed = FInput.Button(FBoardWnd, point, true, way);
        if (!pressed || !FInput.Button(FBoardWnd, point, false, way)) {
            const TClickRefusal refusal = FInput.Refusal(FBoardWnd, point, way);
            why = RefusalText(refusal == TClickRefusal::Free ? TClickRefusal::Gone : refusal);
            result = TSendResult::Held;
            break;
        }
    }
    if (way == TClickWay::Cursor)
        FInput.MoveCursor(cursor);
    return result;
}

void TConnector::AutoArenaStep() {
    const TLinkWindow popup = FScreen.ActivePopup(FMainWnd);
    if (popup && popup != FMainWnd)
        FScreen.ClosePopup(popup);
    if (FJoinButton && FScreen.IsEnabled(FJoinButton)) {
        if (FScreen.Title(FMainWnd).contains(kIdleTitle))
            ClickButton(FJoinButton);
        return;
    }
    if (!FStartButton || !FScreen.IsEnabled(FStartButton))
        return;
    if (FJoinButton && FScreen.Title(FMainWnd).contains(kWaitingTitle))
        return;
    ClickButton(FStartButton);
    // The game followed ends here: its record is kept (the next game's would otherwise take
    // its place), and a search for it must not be answered into the next one.
    const bool followed = FInGame;
    FAwaitArenaGame = true;
    if (followed)
        EndGame();
    else
        DropOwnMove();
}

void TConnector::ClickButton(TLinkWindow button) {
    const std::optional<QRect> rect = FScreen.WindowRect(button);
    if (!rect)
        return;
    const QPoint middle(rect->width() / 2, rect->height() / 2);
    FInput.Button(button, middle, true, TClickWay::Posted);
    FInput.Button(button, middle, false, TClickWay::Posted);
}
