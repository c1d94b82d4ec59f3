#include "link/connector.h"

#include "config/tessaly_error.h"
#include "link/fingerprint.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int kFirstScanInterval = 200;
constexpr int kMoveDelayInterval = 520;
constexpr qint64 kArenaStepInterval = 1000;
constexpr qint64 kFarAway = 1 << 24;

// The board field of the standard start position and its two halves.
const QString kStartBoard =
    QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR");
const QString kBlackHalf = QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9");
const QString kRedHalf = QStringLiteral("9/P1P1P1P1P/1C5C1/9/RNBAKABNR");

// The outside program's own texts, matched as they stand whatever our interface language.
const QString kJoinButton = QStringLiteral("加入");
const QString kStartButton = QStringLiteral("开始");

} // namespace

TConnector::TConnector(ILinkScreen& screen, ILinkInput& input, const ITickSource& ticks,
                       QObject* parent)
    : QObject(parent), FScreen(screen), FInput(input), FTicks(ticks) {
    FPosition.SetFen(TccPosition::kStartFen);
    FScanTimer.setSingleShot(true);
    FScanTimer.setInterval(kFirstScanInterval);
    FDelayTimer.setInterval(kMoveDelayInterval);
    connect(&FScanTimer, &QTimer::timeout, this, &TConnector::ScanTick);
    connect(&FDelayTimer, &QTimer::timeout, this, &TConnector::MoveDelayTick);
}

void TConnector::SetConfig(const TConnConfig* config) {
    if (!config) {
        FConfig.proj_name.clear();
        return;
    }
    FConfig = *config;
    FPieceCrc = PieceCrcTable(FConfig);
    // Computed wide: a damaged scheme gives points off the window, which are never clicked.
    const auto bounded = [](qint64 value) {
        return int(std::clamp<qint64>(value, -kFarAway, kFarAway));
    };
    for (int i = 0; i < kLinkSquares; ++i)
        FPoints[size_t(i)] = QPoint(bounded(FConfig.x + qint64(i % 9) * FConfig.square_width),
                                    bounded(FConfig.y + qint64(i / 9) * FConfig.square_width));
}

void TConnector::SetScanInterval(int milliseconds) {
    FScanTimer.setInterval(std::max(milliseconds, 1));
}

void TConnector::SetMoveStyle(int style) {
    FMoveStyle = style >= 0 && style <= 2 ? style : 0;
}

bool TConnector::Connect(TLinkWindow mainWnd, int firstSide) {
    const std::optional<QRect> mainRect = mainWnd ? FScreen.WindowRect(mainWnd) : std::nullopt;
    if (!mainRect)
        return false;
    const TLinkWindow boardWnd =
        FScreen.WindowAt(mainRect->topLeft() + QPoint(FConfig.formx, FConfig.formy));
    if (!boardWnd)
        return false;
    FMainWnd = mainWnd;
    FBoardWnd = boardWnd;
    FFirstSide = firstSide;
    FPosition.SetFen(TccPosition::kStartFen);
    FLastBoard.Clear();
    FNewBoard.Clear();
    FLastRead.fill(0);
    FExpectedBoard.Clear();
    FInGame = false;
    FAwaitArenaGame = false;
    FMoveCount = 0;
    FAwaitEcho = false;
    DropPendingMove();
    FLastChangeTick = FTicks.Now();
    FStartButton = FScreen.FindDescendant(FMainWnd, kStartButton);
    FJoinButton = FScreen.FindDescendant(FMainWnd, kJoinButton);
    FConnected = true;
    ScanTick();
    return true;
}

void TConnector::Disconnect() {
    FScanTimer.stop();
    DropPendingMove();
    FConnected = false;
    Q_EMIT Disconnected();
}

void TConnector::DropPendingMove() {
    FDelayTimer.stop();
    FMovePending = false;
}

// --- scanning ---

void TConnector::ScanTick() {
    FScanTimer.stop();
    if (!FConnected)
        return;
    // A handler's error must not stop the link silently: the board that raised it is already
    // accepted, so the next tick goes on from there.
    try {
        Scan();
    } catch (const TessalyError& error) {
        Report(error.Message());
    } catch (const std::exception& error) {
        Report(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        Report(tr("连线处理出错."));
    }
    if (FConnected)
        FScanTimer.start();
}

void TConnector::Scan() {
    if (FAutoArena) {
        const qint64 now = FTicks.Now();
        if (!FArenaStepTick) {
            FArenaStepTick = now;
        } else if (now - *FArenaStepTick > kArenaStepInterval) {
            FArenaStepTick = now;
            AutoArenaStep();
            if (!FConnected)
                return; // unlinked by a handler
        }
    }
    if (!ReadBoard()) {
        Disconnect();
        return;
    }
    if (!FBoardSettled)
        return;
    const std::optional<int> reversed = CheckBoard(FNewBoard);
    if (!reversed)
        return;
    TakeOrientation(*reversed);
    if (!FConnected)
        return; // unlinked by a handler
    if (FReversed == 1)
        FNewBoard.Rotate();
    ProcessBoard();
}

bool TConnector::ReadBoard() {
    const std::optional<TLinkCodes> codes = ReadCodes(FScreen, FBoardWnd, FConfig);
    if (!codes)
        return false;
    // A piece sliding across the board may stop for a frame right on an intersection, and
    // that picture reads as a move nobody made: a board counts once two scans in a row read it.
    FBoardSettled = *codes == FLastRead;
    FLastRead = *codes;
    FNewBoard.Codes = *codes;
    return true;
}

void TConnector::TakeOrientation(int reversed) {
    if (FInGame && reversed != FReversed) {
        FReversed = reversed;
        FInGame = false;
        FFirstSide = -1;
        Q_EMIT GameEnded();
    } else if (!FInGame) {
        FReversed = reversed;
    }
}

void TConnector::ProcessBoard() {
    const QString boardText = BoardToFen(FNewBoard);
    if (FInGame) {
        if (FNewBoard.Codes == FLastBoard.Codes)
            return;
        if (!boardText.startsWith(kStartBoard)) {
            FollowMove();
            return;
        }
        FInGame = false;
        Q_EMIT GameEnded();
        if (!FConnected)
            return;
    }
    if (FAwaitArenaGame) {
        if (FNewBoard.Codes == FLastBoard.Codes && !boardText.startsWith(kStartBoard))
            return;
        FAwaitArenaGame = false;
    }
    StartGame(boardText);
}

void TConnector::FollowMove() {
    std::optional<TLinkMove> move = FindMove(FLastBoard, FNewBoard);
    bool inStep = true;
    if (!move) {
        // The own move and the reply may arrive in one picture.
        if (!FAwaitEcho || !(move = FindMove(FExpectedBoard, FNewBoard)))
            return;
        ++FMoveCount;
        inStep = PushMove(FSentMove / 256, FSentMove % 256);
    }
    DropPendingMove();
    FLastChangeTick = FTicks.Now();
    const bool redMoved = IsRedCode(FNewBoard.Codes[size_t(move->To)]);
    FCurFen = BoardToFen(FNewBoard) + (redMoved ? QLatin1Char('b') : QLatin1Char('w'));
    if (FMoveCount == 0 && FStartFen.back() == FCurFen.back())
        FStartFen = FCurFen; // the side the start text named was not the one to move
    else
        ++FMoveCount;
    FLastBoard = FNewBoard;
    FAwaitEcho = false;
    if (FMoveCount == 0) {
        SetPositionFrom(FStartFen);
        Q_EMIT NewGame();
        return;
    }
    const int from = IndexToSquare(move->From), to = IndexToSquare(move->To);
    if (inStep && PushMove(from, to)) {
        Q_EMIT MoveSeen(from, to, FPosition.m_Side);
        return;
    }
    // A move the record cannot take (a misread board, a wrong guess of the side to move)
    // would leave the record behind the outside board for good: follow from the board as seen.
    SetPositionFrom(FCurFen);
    Q_EMIT NewGame();
}

void TConnector::StartGame(const QString& boardText) {
    FInGame = true;
    FLastBoard = FNewBoard;
    // Whose half still stands as at the start tells who has not moved yet.
    const QString board = boardText.trimmed();
    QChar side;
    if (board.section(QLatin1Char('/'), 5) == kRedHalf)
        side = QLatin1Char('w');
    else if (board.section(QLatin1Char('/'), 0, 4) == kBlackHalf)
        side = QLatin1Char('b');
    else if (FFirstSide == 0 || FFirstSide == 1)
        side = FFirstSide == 0 ? QLatin1Char('w') : QLatin1Char('b');
    else
        side = FReversed == 1 ? QLatin1Char('b') : QLatin1Char('w');
    FStartFen = boardText + side;
    FCurFen = FStartFen;
    SetPositionFrom(FStartFen);
    FLastChangeTick = FTicks.Now();
    Q_EMIT NewGame();
}

bool TConnector::PushMove(int from, int to) {
    return FPosition.RecordMove(tcc::MoveCode(from, to));
}

void TConnector::SetPositionFrom(const QString& fen) {
    FPosition.SetFen(fen.toStdString());
}

void TConnector::Report(const QString& message) {
    // A handler of the report itself must not take the link down.
    try {
        Q_EMIT Failed(message);
    } catch (...) {
    }
}
