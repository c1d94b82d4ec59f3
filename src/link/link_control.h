#pragma once

#include "game/game_hooks.h"
#include "link/conn_config.h"
#include "link/link_screen.h"
#include "link/scheme_list.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class TConnector;
class TGameController;

// What the link commands of the main window allow.
struct TLinkCommands {
    bool Connect = true;     // "连接" with its two first-side commands
    bool Disconnect = false; // "断开"
    bool FileNew = true;     // "新建(&N)"
    bool SyncBoard = false;  // "同步棋盘"
    bool Schemes = true;     // "方案管理" and "方案选择"

    bool operator==(const TLinkCommands&) const = default;
};

// The main window's side of the board link: linking to the outside window of the selected
// scheme, turning the link's events into game actions (a game taken over, the opponent's moves
// played here so that the engine answers, the engine's answers sent back), the two modes, the
// link's choices and the auto-arena retry timer. Headless; the window binds its commands here.
class TLinkControl : public QObject, public IGameLink {
    Q_OBJECT

public:
    static QStringList ScanCaptions();     // "2次/秒" ... "20次/秒"
    static QStringList DelayCaptions();    // "无" ... "2秒"
    static QStringList MoveTypeCaptions(); // "YT", "QQ", "BF"
    static int ScanInterval(int choice);   // 500, 200, 100, 50 ms
    static int MoveDelay(int choice);      // 0, 500, 1000, 2000 ms

    TLinkControl(TConnector& connector, ILinkScreen& screen, TGameController& game,
                 QObject* parent = nullptr);

    // IGameLink
    bool IsActive() const override { return FLinked; }
    bool IsAutoMode() const override { return FAutoMode; }
    void PlayMove(int move) override;

    bool AutoRefresh() const { return FAutoRefresh; }
    bool AutoArena() const { return FAutoArena; }
    int ScanChoice() const { return FScanChoice; }
    int DelayChoice() const { return FDelayChoice; }
    int MoveType() const { return FMoveType; }
    TLinkCommands Commands() const;
    // The description on the link's tool bar: scheme (or "<无>"), scan and delay captions, each
    // followed by one blank.
    QString ConnDesc() const;
    const QTimer& ConnectTimer() const { return FConnectTimer; }

    // Links to the first window of the scheme; firstSide 0 red, 1 black, -1 for the silent
    // retry of the auto arena, which reports nothing.
    void ConnectToWindow(int firstSide);
    void actDisconnectExecute();
    // "自动模式" (true) or "人机模式" (false); a link in progress takes its game anew.
    void SetAutoMode(bool on);
    void SetAutoRefresh(bool on);
    // Copies the link's game here for analysis; only while linked in manual mode.
    void actSyncBoardExecute();
    void SetScanChoice(int choice);  // 0..3
    void SetDelayChoice(int choice); // 0..3
    void SetMoveType(int choice);    // 0..2
    void SetAutoArena(bool on);
    // Rebuilds the "方案选择" list from the stored schemes and hands the link the one named
    // (none when the name is empty or no longer stored).
    void LoadConfigList(const QList<TConnConfig>& schemes, const QString& name);
    const TSchemeList& Schemes() const { return FSchemes; }
    // The list entry clicked: its scheme, or none for "<无>".
    void dxbliConfigsClick(int index);
    // The entry shown checked: the link's scheme, else "<无>".
    int CheckedScheme() const;
    const QString& SchemeName() const;
    // The window closes: the retry timer stops and a link in progress ends.
    void Shutdown();
    // The scheme manager or editor is open: the auto arena's retry links nothing meanwhile,
    // since the scheme it would use may be the one being changed.
    void SetSchemesOpen(bool open) { FSchemesOpen = open; }
    // The retry timer's handler (public for tests).
    void ConnectTimerTimer();

Q_SIGNALS:
    void CommandsChanged();
    void DescriptionChanged(const QString& text);
    // A message for a box captioned "提示信息" with the error icon.
    void ErrorRaised(const QString& message);
    // The own board is to be shown turned (red at the top) or not, as the outside board is.
    void OrientationWanted(bool reversed);
    // The game in progress was replaced by the link's: it has no file name any more.
    void GameTakenOver();
    // The followed game ended: the running game record is to be archived.
    void ArchiveWanted();
    // The scheme list was rebuilt or another entry chosen.
    void SchemesChanged();
    // A passing state of the link for the status bar (an own move held back); empty clears it.
    void NoticeChanged(const QString& text);

private:
    void SetConnected(bool on);
    void ConnectorDisconnect();
    void ConnectorNewGame();
    void ConnectorGameEnded();
    void ConnectorMove(int from, int to, int side);
    void NewGameFromConnect(bool newGame, bool resetClock);
    // Whether the main game is the link's record with one move more (the one just played).
    bool FollowsTheLink() const;
    // An engine that (re)started after the game was taken over takes its side again.
    void GiveGameToEngine();
    void UpdateCommands();
    void UpdateConnDesc();

    TConnector& FConnector;
    ILinkScreen& FScreen;
    TGameController& FGame;
    QTimer FConnectTimer;
    bool FLinked = false;
    bool FAutoMode = true;
    bool FAutoRefresh = true;
    bool FAutoArena = false;
    int FScanChoice = 1;
    int FDelayChoice = 1;
    int FMoveType = 0;
    bool FPlayingOpponentMove = false;
    bool FHasGame = false; // the link has shown a game since linking
    bool FTakingOver = false;
    bool FSchemesOpen = false;
    TLinkCommands FLastCommands;
    TSchemeList FSchemes;
};
