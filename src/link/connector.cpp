#include "link/connector.h"

#include "config/tessaly_error.h"
#include "link/fingerprint.h"
#include "position/board.h"
#include "position/notation.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int kFirstScanInterval = 200;
constexpr int kMoveDelayInterval = 520;
constexpr qint64 kArenaStepInterval = 1000;
constexpr qint64 kFarAway = 1 << 24;
// How long the echo of an own move may take to show, and how long a board that is no move
// from the last one must stand (a piece sliding between intersections is one for a moment).
constexpr qint64 kEchoLimit = 10000;
constexpr qint64 kJumpSettle = 2000;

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
    // Clicked at the pitch the board is read at (square_width + 1, the measured one): at the
    // one less that the stored number says, the far rows would drift off their intersections.
    // Computed wide: a damaged scheme gives points off the window, which are never clicked.
    const auto bounded = [](qint64 value) {
        return int(std::clamp<qint64>(value, -kFarAway, kFarAway));
    };
    const qint64 pitch = qint64(FConfig.square_width) + 1;
    for (int i = 0; i < kLinkSquares; ++i)
        FPoints[size_t(i)] =
            QPoint(bounded(FConfig.x + (i % 9) * pitch), bounded(FConfig.y + (i / 9) * pitch));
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
    FGameStartCount = 0;
    DropOwnMove();
    FUnplayableBoard.reset();
    FJumpBoard.reset();
    FLostEchoes = 0;
    FLastChangeTick = FTicks.Now();
    FStartButton = FScreen.FindDescendant(FMainWnd, kStartButton);
    FJoinButton = FScreen.FindDescendant(FMainWnd, kJoinButton);
    FConnected = true;
    ScanTick();
    return true;
}

void TConnector::Disconnect() {
    FScanTimer.stop();
    DropOwnMove();
    FConnected = false;
    Q_EMIT Disconnected();
}

void TConnector::DropPendingMove() {
    FDelayTimer.stop();
    FMovePending = false;
    if (FHeldSince) {
        FHeldSince.reset();
        Q_EMIT Notice(QString());
    }
}

void TConnector::DropOwnMove() {
    DropPendingMove();
    FAwaitEcho = false;
    FEchoSince.reset();
}

// The game followed is over: nothing of it may be clicked into the next one.
void TConnector::EndGame() {
    FInGame = false;
    DropOwnMove();
    Q_EMIT GameEnded();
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
        FFirstSide = -1;
        EndGame();
    } else if (!FInGame) {
        FReversed = reversed;
    }
}

void TConnector::ProcessBoard() {
    const QString boardText = BoardToFen(FNewBoard);
    if (FInGame) {
        if (FNewBoard.Codes == FLastBoard.Codes) {
            FJumpBoard.reset();
            if (FEchoSince && FTicks.Now() - *FEchoSince >= kEchoLimit)
                EchoLost();
            return;
        }
        if (!boardText.startsWith(kStartBoard)) {
            FollowMove();
            return;
        }
        EndGame();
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
    if (move && FAwaitEcho &&
        (move->From != SquareToIndex(FSentMove / 256) ||
         move->To != SquareToIndex(FSentMove % 256))) {
        EchoMismatch(*move);
        return;
    }
    if (!move) {
        // The own move and the reply may arrive in one picture.
        if (!FAwaitEcho || !(move = FindMove(FExpectedBoard, FNewBoard))) {
            BoardJumped();
            return;
        }
        ++FMoveCount;
        inStep = PushMove(FSentMove / 256, FSentMove % 256);
    }
    FJumpBoard.reset();
    FLostEchoes = 0;
    DropOwnMove();
    FLastChangeTick = FTicks.Now();
    const bool redMoved = IsRedCode(FNewBoard.Codes[size_t(move->To)]);
    FCurFen = BoardToFen(FNewBoard) + (redMoved ? QLatin1Char('b') : QLatin1Char('w'));
    if (MovesThisGame() == 0 && FStartFen.back() == FCurFen.back())
        FStartFen = FCurFen; // the side the start text named was not the one to move
    else
        ++FMoveCount;
    FLastBoard = FNewBoard;
    if (MovesThisGame() == 0) {
        TakeBoardAsGame(FStartFen);
        return;
    }
    const int from = IndexToSquare(move->From), to = IndexToSquare(move->To);
    if (inStep && PushMove(from, to)) {
        Q_EMIT MoveSeen(from, to, FPosition.m_Side);
        return;
    }
    // A move the record cannot take (a misread board, a wrong guess of the side to move)
    // would leave the record behind the outside board for good: follow from the board as seen.
    TakeBoardAsGame(FCurFen);
}

// The outside board shows another move of the own side than the one clicked (a click that
// landed elsewhere, the user's hand): the game goes on from what is on screen, never from the
// move that was meant.
void TConnector::EchoMismatch(const TLinkMove& seen) {
    const int from = IndexToSquare(seen.From), to = IndexToSquare(seen.To);
    Report(tr("对方棋盘上走的是 %1, 不是送出的 %2; 按对方棋盘接着下.")
               .arg(QString::fromStdString(MoveToCoord(tcc::MoveCode(from, to))),
                    QString::fromStdString(MoveToCoord(FSentMove))));
    DropOwnMove();
    FLastChangeTick = FTicks.Now();
    const bool redMoved = IsRedCode(FNewBoard.Codes[size_t(seen.To)]);
    FCurFen = BoardToFen(FNewBoard) + (redMoved ? QLatin1Char('b') : QLatin1Char('w'));
    ++FMoveCount;
    FLastBoard = FNewBoard;
    // The record keeps the game's moves where the move seen can follow them.
    if (PushMove(from, to))
        Q_EMIT NewGame();
    else
        TakeBoardAsGame(FCurFen);
}

// The own move was clicked but the outside board never showed it (a click the program did
// not take, a window that ignores it): the game here is taken again from the link's record of
// the board on screen, so that the move is asked for anew; a second time in a row the link
// stops.
void TConnector::EchoLost() {
    const QString move = QString::fromStdString(MoveToCoord(FSentMove));
    DropOwnMove();
    if (++FLostEchoes >= 2) {
        Report(tr("走法 %1 又没有出现在对方棋盘上, 连线断开.").arg(move));
        Disconnect();
        return;
    }
    Report(tr("走法 %1 点出去 %2 秒了, 对方棋盘上还没有走; 按对方棋盘重新接管对局.")
               .arg(move)
               .arg(kEchoLimit / 1000));
    Q_EMIT NewGame();
}

// The outside board changed by more than one move (a take-back there, a position set up, a
// scan missed): once the board stands a while, the game goes on from it as seen, never from
// the record.
void TConnector::BoardJumped() {
    const qint64 now = FTicks.Now();
    if (FJumpBoard != FNewBoard.Codes) {
        FJumpBoard = FNewBoard.Codes;
        FJumpSince = now;
        return;
    }
    if (now - FJumpSince < kJumpSettle)
        return;
    FJumpBoard.reset();
    Report(tr("对方棋盘上的变化不是一步棋; 按对方棋盘重新接管对局."));
    StartGame(BoardToFen(FNewBoard));
}

void TConnector::StartGame(const QString& boardText) {
    FInGame = true;
    FLastBoard = FNewBoard;
    DropOwnMove();
    FLostEchoes = 0;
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
    // A side in check is the one to move, whatever was guessed.
    const QChar other = side == QLatin1Char('w') ? QLatin1Char('b') : QLatin1Char('w');
    std::string guessed = (boardText + side).toStdString(),
                turned = (boardText + other).toStdString();
    if (!TccPosition::IsPlayableFen(guessed) && TccPosition::IsPlayableFen(turned))
        side = other;
    FStartFen = boardText + side;
    FCurFen = FStartFen;
    FGameStartCount = FMoveCount;
    FLastChangeTick = FTicks.Now();
    TakeBoardAsGame(FStartFen);
}

bool TConnector::PushMove(int from, int to) {
    return FPosition.RecordMove(tcc::MoveCode(from, to));
}

bool TConnector::TakeBoardAsGame(const QString& fen) {
    std::string text = fen.toStdString();
    if (!TccPosition::IsPlayableFen(text)) {
        // Said once for a board; the game waits for one that can be played.
        FInGame = false;
        if (FUnplayableBoard != FNewBoard.Codes) {
            FUnplayableBoard = FNewBoard.Codes;
            Report(tr("对方棋盘上的局面不能下 (%1), 等棋盘变成能下的局面.").arg(fen));
        }
        return false;
    }
    FUnplayableBoard.reset();
    FPosition.SetFen(text);
    Q_EMIT NewGame();
    return true;
}

void TConnector::Report(const QString& message) {
    // A handler of the report itself must not take the link down.
    try {
        Q_EMIT Failed(message);
    } catch (...) {
    }
}
