/*
 * Turns the connector's signals into game actions through TGameController and sends the engine's
 * moves back. It keeps the link's state in flags: linked, auto mode, game seen, takeover running,
 * opponent move being played. Command enabling is derived from those flags and signalled only when
 * it changes. The new-game, engine-restart and mode-change paths all meet in NewGameFromConnect.
 * The auto-arena timer retries ConnectToWindow silently.
 */
#include "link/link_control.h"

#include "game/gamecontroller.h"
#include "link/board_window.h"
#include "link/connector.h"
#include "link/window_finder.h"
#include "position/board.h"
#include "position/notation.h"

namespace {

const char* const kChooseScheme = QT_TRANSLATE_NOOP("TLinkControl", "请选择要连接的方案！");
const char* const kNoWindow = QT_TRANSLATE_NOOP("TLinkControl", "没找到标题包含 <%1> 的窗口.");
const QString kInvalidMove = QStringLiteral("Connector send invalidate move!");
const char* const kNotTheLinkedGame = QT_TRANSLATE_NOOP(
    "TLinkControl", "这里的对局和对方棋盘上的不一样, 走法 %1 没有送出; 按对方棋盘重新接管对局.");

// Indexed by the scan and delay choices 0..3 after Clamp.
constexpr int kScanIntervals[] = {500, 200, 100, 50};
constexpr int kMoveDelays[] = {0, 500, 1000, 2000};

// Out-of-range choices fall back to 0, not to the nearest end: Clamp(7, 4) and Clamp(-1, 4) both
// give 0.
int Clamp(int choice, int count) {
    return choice < 0 || choice >= count ? 0 : choice;
}

} // namespace

// Built on each call: the interface language is chosen after the first caption may be asked for.
QStringList TLinkControl::ScanCaptions() {
    return {tr("2次/秒"), tr("5次/秒"), tr("10次/秒"), tr("20次/秒")};
}

QStringList TLinkControl::DelayCaptions() {
    return {tr("无"), tr("0.5秒"), tr("1秒"), tr("2秒")};
}

QStringList TLinkControl::MoveTypeCaptions() {
    return {QStringLiteral("YT"), QStringLiteral("QQ"), QStringLiteral("BF")};
}

int TLinkControl::ScanInterval(int choice) {
    return kScanIntervals[Clamp(choice, 4)];
}

int TLinkControl::MoveDelay(int choice) {
    return kMoveDelays[Clamp(choice, 4)];
}

TLinkControl::TLinkControl(TConnector& connector, ILinkScreen& screen, TGameController& game,
                           QObject* parent)
    : QObject(parent), FConnector(connector), FScreen(screen), FGame(game) {
    // The retry timer runs only between SetAutoArena(true) and SetAutoArena(false) or Shutdown.
    FConnectTimer.setInterval(1000);
    connect(&FConnectTimer, &QTimer::timeout, this, &TLinkControl::ConnectTimerTimer);
    connect(&FConnector, &TConnector::Disconnected, this, &TLinkControl::ConnectorDisconnect);
    connect(&FConnector, &TConnector::NewGame, this, &TLinkControl::ConnectorNewGame);
    connect(&FConnector, &TConnector::GameEnded, this, &TLinkControl::ConnectorGameEnded);
    connect(&FConnector, &TConnector::MoveSeen, this, &TLinkControl::ConnectorMove);
    connect(&FConnector, &TConnector::Failed, this, &TLinkControl::ErrorRaised);
    connect(&FConnector, &TConnector::Notice, this, &TLinkControl::NoticeChanged);
    connect(&FGame, &TGameController::EngineStateChanged, this, &TLinkControl::GiveGameToEngine);
    // The connector starts with the default choices; the seeded FLastCommands means the first
    // UpdateCommands signals only a real change.
    FConnector.SetScanInterval(ScanInterval(FScanChoice));
    FConnector.SetMoveDelay(MoveDelay(FDelayChoice));
    FConnector.SetMoveStyle(FMoveType);
    FLastCommands = Commands();
}

// Linked in auto mode, only Disconnect is enabled; linked in manual mode, SyncBoard is enabled as
// well.
TLinkCommands TLinkControl::Commands() const {
    TLinkCommands c;
    c.Connect = !FLinked;
    c.Disconnect = FLinked;
    c.FileNew = !FLinked;
    c.SyncBoard = FLinked && !FAutoMode;
    c.Schemes = !FLinked;
    return c;
}

void TLinkControl::UpdateCommands() {
    // The controller hears of every link change, even when the enabled commands stay the same.
    FGame.LinkChanged();
    const TLinkCommands commands = Commands();
    if (commands == FLastCommands)
        return;
    FLastCommands = commands;
    Q_EMIT CommandsChanged();
}

QString TLinkControl::ConnDesc() const {
    const QString& scheme = FConnector.GetProjName();
    // For scheme "A" with choices 1 and 1 this gives "A 5次/秒 0.5秒 ". The captions are indexed
    // directly, which relies on the setters clamping.
    return (scheme.isEmpty() ? TSchemeList::NoneCaption() : scheme) + QLatin1Char(' ') +
           ScanCaptions()[FScanChoice] + QLatin1Char(' ') + DelayCaptions()[FDelayChoice] +
           QLatin1Char(' ');
}

void TLinkControl::UpdateConnDesc() {
    Q_EMIT DescriptionChanged(ConnDesc());
}

void TLinkControl::SetConnected(bool on) {
    FLinked = on;
    UpdateCommands();
}

// --- linking ---

void TLinkControl::ConnectToWindow(int firstSide) {
    // With -1 every failure returns quietly. Without a window, only the reporting path also clears
    // the linked state.
    const bool silent = firstSide == -1;
    if (FConnector.GetProjName().isEmpty()) {
        if (!silent)
            Q_EMIT ErrorRaised(tr(kChooseScheme));
        return;
    }
    // A desktop whose windows cannot be read at all says why, rather than "not found".
    if (const QString why = FScreen.Unavailable(); !why.isEmpty()) {
        if (!silent)
            Q_EMIT ErrorRaised(why);
        return;
    }
    const TLinkWindow found = FindLinkWindow(FScreen, FConnector.GetConfig());
    // A board covered by another window (ours, say) would be read from that window.
    const TLinkWindow window =
        found != 0 && BoardWindowOf(FScreen, found, FConnector.GetConfig()) != 0 ? found : 0;
    if (window == 0) {
        if (silent)
            return;
        Q_EMIT ErrorRaised(tr(kNoWindow).arg(FConnector.GetConfig().title));
        SetConnected(false);
        return;
    }
    if (FGame.Demo())
        FGame.SetDemo(false);
    // The linked state is set before the connector links and undone if Connect fails.
    FHasGame = false;
    SetConnected(true);
    if (!FConnector.Connect(window, firstSide)) {
        SetConnected(false);
        if (!silent)
            Q_EMIT ErrorRaised(tr(kNoWindow).arg(FConnector.GetConfig().title));
        return;
    }
    FGame.ClearStatusText();
}

void TLinkControl::ConnectTimerTimer() {
    // The retry does nothing while linked, in demo mode, or while the scheme dialogs are open.
    if (!FLinked && !FGame.Demo() && !FSchemesOpen)
        ConnectToWindow(-1);
}

void TLinkControl::Shutdown() {
    FConnectTimer.stop();
    if (FLinked)
        FConnector.Disconnect();
}

void TLinkControl::actDisconnectExecute() {
    // Only asks the connector to stop; the linked state falls when it answers with Disconnected.
    FConnector.Disconnect();
}

void TLinkControl::ConnectorDisconnect() {
    FGame.LinkEnded();
    SetConnected(false);
}

// --- the link's events ---

void TLinkControl::ConnectorNewGame() {
    NewGameFromConnect(true, true);
}

void TLinkControl::ConnectorGameEnded() {
    // The search for the ended game stops here: its answer would belong to no game on screen.
    FHasGame = false;
    FGame.LinkEnded();
    // A game without moves leaves nothing worth keeping.
    if (FConnector.Position().LastIndex() > 0)
        Q_EMIT ArchiveWanted();
}

void TLinkControl::GiveGameToEngine() {
    // FTakingOver stops an engine-state change that arrives while TakeOverGame is running from
    // starting a second takeover.
    if (FLinked && FHasGame && !FTakingOver && FGame.EngineSide() == -1 &&
        FGame.EngineState() == TEngineState::Ready)
        NewGameFromConnect(false, false);
}

void TLinkControl::NewGameFromConnect(bool newGame, bool resetClock) {
    FHasGame = true;
    FTakingOver = true;
    Q_EMIT GameTakenOver();
    // The engine plays the side at the bottom of the outside board.
    const int engineSide = FAutoMode ? (FConnector.Reversed() ? tcc::kBlack : tcc::kRed) : 2;
    FGame.TakeOverGame(FConnector.Position(), engineSide, newGame, resetClock);
    FTakingOver = false;
    Q_EMIT OrientationWanted(FConnector.Reversed());
}

void TLinkControl::ConnectorMove(int from, int to, int side) {
    // In auto mode only moves whose side equals the engine's side go to PlayOpponentMove; in
    // manual mode with auto refresh, each seen move resynchronises the whole game.
    if (FAutoMode) {
        // Moves of the engine's own side are the echo of our own clicks.
        if (side != FGame.EngineSide())
            return;
        // The flag makes PlayMove ignore a move the controller reports while playing this one, so
        // it is not clicked back.
        FPlayingOpponentMove = true;
        const bool played = FGame.PlayOpponentMove(from, to);
        FPlayingOpponentMove = false;
        if (!played)
            Q_EMIT ErrorRaised(kInvalidMove);
    } else if (FAutoRefresh) {
        actSyncBoardExecute();
    }
}

void TLinkControl::PlayMove(int move) {
    // The opponent's move came from the outside window; only the engine's answers go there.
    if (!FLinked || !FAutoMode || FPlayingOpponentMove)
        return;
    if (FollowsTheLink()) {
        FConnector.PlayMove(tcc::MoveSrc(move), tcc::MoveDst(move));
        return;
    }
    // A move for another game than the one on screen is never clicked; the game here is put
    // right once the controller has finished with this move.
    Q_EMIT ErrorRaised(tr(kNotTheLinkedGame).arg(QString::fromStdString(MoveToCoord(move))));
    // Queued, the takeover runs after the controller's current call has returned. The link is
    // checked again then, since it may have ended meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (FLinked && FHasGame)
                NewGameFromConnect(false, false);
        },
        Qt::QueuedConnection);
}

bool TLinkControl::FollowsTheLink() const {
    const TccPosition& game = FGame.Position();
    const TccPosition& link = FConnector.Position();
    // The game must start from the link's first position, hold exactly one move more and stand at
    // its last move. For example, a link at LastIndex 3 needs the game at LastIndex 4 with
    // m_CurIndex 4.
    if (!FHasGame || game.LastIndex() != link.LastIndex() + 1 ||
        game.m_CurIndex != game.LastIndex() || game.GetFenAt(0) != link.GetFenAt(0))
        return false;
    // Moves are compared by their squares only, from index 1 up to the link's last move.
    for (int i = 1; i <= link.LastIndex(); ++i) {
        if (game.m_MoveList[size_t(i)].SrcSq != link.m_MoveList[size_t(i)].SrcSq ||
            game.m_MoveList[size_t(i)].DstSq != link.m_MoveList[size_t(i)].DstSq)
            return false;
    }
    return true;
}

// --- commands ---

void TLinkControl::SetAutoMode(bool on) {
    // A move of the engine still waiting to be clicked belongs to the mode that asked for it.
    FConnector.DropOwnMove();
    // If linked, the game is taken over again so that the engine side matches the new mode.
    FAutoMode = on;
    UpdateCommands();
    if (FLinked)
        NewGameFromConnect(false, false);
}

void TLinkControl::SetAutoRefresh(bool on) {
    FAutoRefresh = on;
    // Turning auto refresh on in manual mode resynchronises at once instead of waiting for the
    // next move.
    if (FLinked && on && !FAutoMode)
        actSyncBoardExecute();
}

void TLinkControl::actSyncBoardExecute() {
    if (!FLinked || FAutoMode)
        return;
    Q_EMIT GameTakenOver();
    FTakingOver = true;
    // Unlike NewGameFromConnect, this leaves FHasGame as it is.
    FGame.TakeOverGame(FConnector.Position(), 2, false, false);
    FTakingOver = false;
    Q_EMIT OrientationWanted(FConnector.Reversed());
}

void TLinkControl::SetScanChoice(int choice) {
    // Clamping keeps ConnDesc's caption index valid.
    FScanChoice = Clamp(choice, 4);
    FConnector.SetScanInterval(ScanInterval(FScanChoice));
    UpdateConnDesc();
}

void TLinkControl::SetDelayChoice(int choice) {
    FDelayChoice = Clamp(choice, 4);
    FConnector.SetMoveDelay(MoveDelay(FDelayChoice));
    UpdateConnDesc();
}

void TLinkControl::SetMoveType(int choice) {
    FMoveType = Clamp(choice, 3);
    // The move type is not part of ConnDesc, so the description is left as it is.
    FConnector.SetMoveStyle(FMoveType);
}

void TLinkControl::SetAutoArena(bool on) {
    FAutoArena = on;
    FConnector.SetAutoArena(on);
    if (on)
        FConnectTimer.start();
    else
        FConnectTimer.stop();
}

void TLinkControl::LoadConfigList(const QList<TConnConfig>& schemes, const QString& name) {
    // The list returns the scheme that matches name, which becomes the connector's config.
    FConnector.SetConfig(FSchemes.LoadConfigList(schemes, name));
    UpdateConnDesc();
    Q_EMIT SchemesChanged();
}

void TLinkControl::dxbliConfigsClick(int index) {
    FConnector.SetConfig(FSchemes.SchemeAt(index));
    UpdateConnDesc();
    Q_EMIT SchemesChanged();
}

int TLinkControl::CheckedScheme() const {
    // The checked entry is looked up by the connector's scheme name.
    return FSchemes.CheckedIndex(FConnector.GetProjName());
}

const QString& TLinkControl::SchemeName() const {
    return FConnector.GetProjName();
}
