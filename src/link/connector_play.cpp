#include "link/connector.h"

// Moves clicked into the outside window and the arena's buttons.

namespace {

// The outside window's title words, matched as they stand whatever our interface language.
const QString kIdleTitle = QStringLiteral("空闲");
const QString kWaitingTitle = QStringLiteral("等候");

} // namespace

void TConnector::PlayMove(int from, int to) {
    int fromIndex = SquareToIndex(from), toIndex = SquareToIndex(to);
    if (!FConnected || fromIndex < 0 || toIndex < 0)
        return;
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
    const QPoint p1 = FPoints[size_t(fromIndex)], p2 = FPoints[size_t(toIndex)];
    if (FMoveDelay > 0 && FTicks.Now() < FLastChangeTick + FMoveDelay) {
        FPendingFrom = p1;
        FPendingTo = p2;
        FMovePending = true;
        FDelayTimer.start();
        return;
    }
    SendMove(p1, p2);
}

void TConnector::MoveDelayTick() {
    if (!FMovePending || FTicks.Now() < FLastChangeTick + FMoveDelay)
        return;
    DropPendingMove();
    SendMove(FPendingFrom, FPendingTo);
}

void TConnector::SendMove(QPoint from, QPoint to) {
    const std::optional<QRect> rect = FScreen.WindowRect(FBoardWnd);
    if (!rect)
        return; // the window is gone; the next scan ends the link
    // A damaged scheme must not click somewhere else on the desktop.
    const QRect bounds(QPoint(0, 0), rect->size());
    if (!bounds.contains(from) || !bounds.contains(to)) {
        Report(tr("走子位置超出棋盘窗口, 请检查连接方案."));
        return;
    }
    const QPoint points[2] = {from, to};
    switch (FMoveStyle) {
    case 0:
        for (QPoint point : points)
            for (bool down : {true, false})
                if (!FInput.Button(FBoardWnd, point, down, TClickWay::Sent))
                    return;
        break;
    case 1:
        for (QPoint point : points)
            for (bool down : {true, false})
                FInput.Button(FBoardWnd, point, down, TClickWay::Posted);
        break;
    default: {
        const QPoint cursor = FInput.CursorPosition();
        for (QPoint point : points)
            for (bool down : {true, false})
                FInput.Button(FBoardWnd, point, down, TClickWay::Cursor);
        FInput.MoveCursor(cursor);
        break;
    }
    }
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
    // A game with moves ends here, and its record is to be kept: the next game's would
    // otherwise take its place.
    const bool ended = FInGame && FPosition.LastIndex() > 0;
    FInGame = false;
    FAwaitArenaGame = true;
    if (ended)
        Q_EMIT GameEnded();
}

void TConnector::ClickButton(TLinkWindow button) {
    const std::optional<QRect> rect = FScreen.WindowRect(button);
    if (!rect)
        return;
    const QPoint middle(rect->width() / 2, rect->height() / 2);
    FInput.Button(button, middle, true, TClickWay::Posted);
    FInput.Button(button, middle, false, TClickWay::Posted);
}
