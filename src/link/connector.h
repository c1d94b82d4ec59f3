#pragma once

#include "game/tick_source.h"
#include "link/conn_config.h"
#include "link/fingerprint.h"
#include "link/link_board.h"
#include "link/link_screen.h"
#include "position/tcc_position.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <optional>

// The board link: follows the board of an outside program's window by its pixels, keeps its
// own record of the game shown there and clicks moves into it.
class TConnector : public QObject {
    Q_OBJECT
public:
    TConnector(ILinkScreen& screen, ILinkInput& input, const ITickSource& ticks,
               QObject* parent = nullptr);

    // Copies the scheme; nullptr only empties the scheme name.
    void SetConfig(const TConnConfig* config);
    const QString& GetProjName() const { return FConfig.proj_name; }
    const TConnConfig& GetConfig() const { return FConfig; }

    // Attaches to mainWnd (found for the scheme) and starts scanning; firstSide is 0 red, 1
    // black, -1 not given. False, with nothing started, when the window or the board window
    // under the scheme's point is not there.
    bool Connect(TLinkWindow mainWnd, int firstSide);
    // Stops both timers and emits Disconnected.
    void Disconnect();
    bool IsConnected() const { return FConnected; }

    void SetScanInterval(int milliseconds);
    void SetMoveDelay(int milliseconds) { FMoveDelay = milliseconds; }
    // 0 "YT", 1 "QQ", 2 "BF"; anything else is taken as "YT".
    void SetMoveStyle(int style);
    void SetAutoArena(bool on) { FAutoArena = on; }

    // Clicks a move already played on the main board (256-square numbers) into the window.
    // Refused (false, nothing clicked) unless a game is followed, no own move is still on its
    // way, and the move is legal in the link's record of the game on screen.
    bool PlayMove(int from, int to);
    // Forgets the own move: one waiting for its delay or a free point is never clicked, and
    // the echo of one already clicked is no longer expected. For a mode change.
    void DropOwnMove();

    const TccPosition& Position() const { return FPosition; }
    bool Reversed() const { return FReversed == 1; }
    int MoveCount() const { return FMoveCount; }

    // Timer handlers, public for tests.
    void ScanTick();
    void MoveDelayTick();

Q_SIGNALS:
    void NewGame();                            // a new game is followed; Position() holds it
    void GameEnded();                          // the followed game ended
    void MoveSeen(int from, int to, int side); // side to move after the move
    void Disconnected();
    void Failed(const QString& message); // an error while following; scanning goes on
    // A passing state for the status bar, such as an own move held back; empty clears it.
    void Notice(const QString& text);

private:
    void Scan();
    bool ReadBoard();
    void TakeOrientation(int reversed);
    void ProcessBoard();
    void FollowMove();
    void EndGame();
    void StartGame(const QString& boardText);
    void EchoMismatch(const TLinkMove& seen);
    void EchoLost();
    void BoardJumped();
    bool PushMove(int from, int to);
    // Takes a board read from the screen as the game from here on; false, reported once and
    // with no game followed, when it is no playable position.
    bool TakeBoardAsGame(const QString& fen);
    void DropPendingMove();
    void TrySendPending();
    enum class TSendResult { Sent, Held, Dropped };
    TSendResult SendMove(QPoint from, QPoint to, QString& why);
    void AutoArenaStep();
    void ClickButton(TLinkWindow button);
    void Report(const QString& message);

    ILinkScreen& FScreen;
    ILinkInput& FInput;
    const ITickSource& FTicks;

    TConnConfig FConfig;
    std::array<std::uint32_t, 15> FPieceCrc{};
    std::array<QPoint, 90> FPoints{};

    TLinkWindow FMainWnd = 0;
    TLinkWindow FBoardWnd = 0;
    TLinkWindow FStartButton = 0;
    TLinkWindow FJoinButton = 0;
    bool FConnected = false;

    TLinkBoard FLastBoard;
    TLinkBoard FNewBoard;
    TLinkBoard FExpectedBoard;
    std::array<int, 90> FLastRead{}; // the codes the previous scan read, before any turning
    bool FBoardSettled = false;
    bool FInGame = false;
    // "开始" was pressed: the old game's last board may still show until the outside program
    // sets up the new game, and must not be taken for it.
    bool FAwaitArenaGame = false;
    bool FAwaitEcho = false;
    int FReversed = 0;
    int FFirstSide = -1;
    int FMoveCount = 0;      // over every game of the link
    int FGameStartCount = 0; // FMoveCount when the game on screen began
    int MovesThisGame() const { return FMoveCount - FGameStartCount; }
    qint64 FLastChangeTick = 0;
    int FSentMove = 0;
    QString FStartFen;
    QString FCurFen;
    TccPosition FPosition;

    int FMoveStyle = 0;
    int FMoveDelay = 0;
    QPoint FPendingFrom;
    QPoint FPendingTo;
    bool FMovePending = false;
    std::optional<qint64> FHeldSince; // the waiting move's first refused try
    std::optional<qint64> FEchoSince; // when the own move's clicks went out
    int FLostEchoes = 0;              // own moves in a row whose echo never came
    // A board that is no move from the last one, and since when it stands.
    std::optional<TLinkCodes> FJumpBoard;
    qint64 FJumpSince = 0;
    std::optional<TLinkCodes> FUnplayableBoard; // the last board refused as a game
    bool FAutoArena = false;
    std::optional<qint64> FArenaStepTick;

    QTimer FScanTimer;
    QTimer FDelayTimer;
};
