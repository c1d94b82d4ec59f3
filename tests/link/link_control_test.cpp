#include "../game/scripted_engine.h"
#include "config/interface_language.h"
#include "engine/protocol_driver.h"
#include "fake_link.h"
#include "game/gamecontroller.h"
#include "link/connector.h"
#include "link/link_control.h"
#include "link/null_link.h"
#include "qt_printers.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

constexpr const char* kStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR";
// Both halves differ from the start: the side to move comes from the command.
constexpr const char* kMidGame = "r1bakabr1/9/1cn4cn/p1p1p1p1p/9/9/P1P1P1P1P/1CN4CN/9/R1BAKAB1R";

// The link control between the scripted engine's game and the painted outside window.
class LinkControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.game.SetLink(&control);
        scheme = desktop.Scheme();
        control.LoadConfigList({scheme}, scheme.proj_name);
        control.SetDelayChoice(0); // answers are clicked at once
        t.wire.Take();
    }
    // The outside board after a move, drawn as the link sees it.
    void Show(const char* board, bool redAtTop = false) {
        desktop.Show(QString::fromLatin1(board), redAtTop);
        connector.ScanTick();
        connector.ScanTick(); // a board counts once two scans read it
    }
    QString GameFen() const { return QString::fromStdString(t.game.Position().GetFen()); }

    TScriptedGame t;
    TFakeDesktop desktop;
    TConnector connector{desktop, desktop, t.ticks};
    TLinkControl control{connector, desktop, t.game};
    TConnConfig scheme;
    QSignalSpy errors{&control, &TLinkControl::ErrorRaised};
    QSignalSpy orientation{&control, &TLinkControl::OrientationWanted};
};

TEST_F(LinkControlTest, RedAtTheTopMakesTheEngineBlackAndItsAnswerIsClickedTurned) {
    desktop.Show(QString::fromLatin1(kMidGame), true);
    control.ConnectToWindow(0);
    connector.ScanTick(); // the board counts once a second scan reads it too
    ASSERT_TRUE(control.IsActive());
    EXPECT_EQ(GameFen(), QString::fromLatin1(kMidGame) + QStringLiteral(" w"))
        << "red to move, as the command said";
    EXPECT_EQ(t.game.EngineSide(), 1);
    EXPECT_TRUE(t.game.AiBlackDown());
    ASSERT_EQ(orientation.size(), 1);
    EXPECT_TRUE(orientation[0][0].toBool()) << "the own board turns";
    EXPECT_EQ(t.wire.Take(), QStringList({"ucinewgame", "isready"}));
    t.Engine("readyok");
    const TLinkCommands linked = control.Commands();
    EXPECT_FALSE(linked.Connect || linked.FileNew || linked.Schemes || linked.SyncBoard);
    EXPECT_TRUE(linked.Disconnect);
    EXPECT_FALSE(t.game.Commands().Board) << "no user moves while linked in auto mode";

    // Red's move outside: played here, and the engine is asked.
    Show("r1bakabr1/9/1cn4cn/p1p1p1p1p/9/9/P1P1P1P1P/1CN1C3N/9/R1BAKAB1R", true);
    ASSERT_EQ(t.game.Position().LastIndex(), 1);
    EXPECT_EQ(t.game.Position().m_MoveList[1].CoordText, "h2e2");
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Thinking);
    EXPECT_TRUE(desktop.Events.empty()) << "the opponent's move is not sent back";

    // The engine's answer goes out: the first click is on h7 as drawn turned.
    t.Engine("bestmove h7e7");
    ASSERT_EQ(desktop.Events.size(), 4u);
    const int index = (12 - 7 - 3) * 9 + 7; // h7: row 2 from the top, column 7
    EXPECT_EQ(desktop.Events[0], (TFakeDesktop::TEvent{TFakeDesktop::kBoard,
                                                       desktop.PointAt(89 - index, desktop.Pitch),
                                                       true, TClickWay::Sent}));
    // Its echo on the outside board is not played a second time.
    Show("r1bakabr1/9/1cn1c3n/p1p1p1p1p/9/9/P1P1P1P1P/1CN1C3N/9/R1BAKAB1R", true);
    EXPECT_EQ(t.game.Position().LastIndex(), 2);
    EXPECT_EQ(connector.MoveCount(), 2);
    EXPECT_TRUE(errors.isEmpty());
    // An engine started anew drops every mode; once it answers it takes its side again.
    t.game.EngineStarting();
    EXPECT_EQ(t.game.EngineSide(), -1);
    t.game.EngineReady();
    EXPECT_EQ(t.game.EngineSide(), 1);
    EXPECT_EQ(t.game.Position().LastIndex(), 2);

    // The outside window closes: the next scan ends the link and the commands come back.
    desktop.MainThere = false;
    connector.ScanTick();
    EXPECT_FALSE(control.IsActive());
    EXPECT_TRUE(control.Commands().Connect);
    EXPECT_FALSE(control.Commands().Disconnect);
    EXPECT_EQ(t.game.EngineSide(), -1);
    EXPECT_FALSE(t.game.AiBlackDown());
    EXPECT_TRUE(t.game.Commands().Board);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(LinkControlTest, ManualModeWithAutoRefreshFollowsEveryMove) {
    control.SetAutoMode(false);
    desktop.Show(QString::fromLatin1(kStart));
    control.ConnectToWindow(0);
    connector.ScanTick(); // the board counts once a second scan reads it too
    ASSERT_TRUE(control.IsActive());
    EXPECT_TRUE(t.game.AnalyzeDown());
    EXPECT_EQ(t.game.EngineSide(), 2);
    EXPECT_TRUE(control.Commands().SyncBoard);
    ASSERT_EQ(orientation.size(), 1);
    EXPECT_FALSE(orientation[0][0].toBool());
    t.Engine("readyok");
    t.wire.Take();

    Show("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR");
    EXPECT_EQ(t.game.Position().GetFen(), connector.Position().GetFen());
    EXPECT_EQ(t.game.Position().LastIndex(), 1);
    EXPECT_TRUE(t.game.AnalyzeDown());
    EXPECT_FALSE(t.wire.Take().contains(QStringLiteral("ucinewgame")));

    control.SetAutoRefresh(false);
    Show("rnbakabnr/9/1c2c4/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR");
    EXPECT_EQ(connector.Position().LastIndex(), 2);
    EXPECT_EQ(t.game.Position().LastIndex(), 1) << "without auto refresh nothing follows";
    control.actSyncBoardExecute();
    EXPECT_EQ(t.game.Position().LastIndex(), 2);

    // Back to automatic mode: the engine takes Red, at the bottom, which is to move.
    control.SetAutoMode(true);
    EXPECT_EQ(t.game.EngineSide(), 0);
    EXPECT_EQ(t.game.Position().LastIndex(), 2);
    EXPECT_FALSE(control.Commands().SyncBoard);
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Thinking);
}

// The outside board shows another move than the engine's (a click gone astray, the user's
// hand): the link says so and the game here is taken from the outside board, so the opponent's
// reply, legal there, is played here too.
TEST_F(LinkControlTest, AnotherMoveThanTheEnginesIsTakenFromTheOutsideBoard) {
    desktop.Show(QString::fromLatin1(kStart));
    control.ConnectToWindow(-1);
    connector.ScanTick(); // the board counts once a second scan reads it too
    ASSERT_TRUE(control.IsActive());
    EXPECT_EQ(t.game.EngineSide(), 0) << "red at the bottom: the engine plays red";
    t.Engine("readyok");
    t.Engine("bestmove h2e2");
    ASSERT_EQ(desktop.Events.size(), 4u);
    Show("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1CN4C1/9/R1BAKABNR"); // b0c2 instead
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0][0].toString(),
              QStringLiteral("对方棋盘上走的是 b0c2, 不是送出的 h2e2; 按对方棋盘接着下."));
    ASSERT_EQ(t.game.Position().LastIndex(), 1);
    EXPECT_EQ(t.game.Position().m_MoveList[1].CoordText, "b0c2");
    // Black's cannon takes the knight on h0 over the red cannon still on h2 outside.
    Show("rnbakabnr/9/1c7/p1p1p1p1p/9/9/P1P1P1P1P/1CN4C1/9/R1BAKABcR");
    EXPECT_EQ(errors.size(), 1);
    ASSERT_EQ(t.game.Position().LastIndex(), 2);
    EXPECT_EQ(t.game.Position().GetFen(), connector.Position().GetFen());
    EXPECT_TRUE(control.IsActive()) << "the link goes on";
}

// The arena presses "开始" while the engine searches for the old game: the search is stopped
// and its late answer is neither played here nor clicked into the next game.
TEST_F(LinkControlTest, TheOldGamesLateAnswerIsNeverClickedAfterTheArenaStartsAnother) {
    desktop.JoinThere = false;
    desktop.Show(QString::fromLatin1(kStart));
    control.ConnectToWindow(-1);
    connector.ScanTick();
    t.Engine("readyok");
    t.Engine("bestmove h2e2");
    Show("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR");
    Show("rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR");
    ASSERT_EQ(t.game.ThinkState(), TThinkState::Thinking);
    ASSERT_EQ(desktop.Events.size(), 4u);
    t.wire.Take();

    control.SetAutoArena(true);
    connector.ScanTick(); // starts the arena's clock
    t.ticks.Time += 1001;
    connector.ScanTick(); // presses "开始"
    ASSERT_EQ(desktop.Events.size(), 6u);
    EXPECT_EQ(desktop.Events[4].Window, TFakeDesktop::kStart);
    EXPECT_TRUE(t.wire.Take().contains(QStringLiteral("stop")));
    t.Engine("bestmove b0c2");
    EXPECT_EQ(desktop.Events.size(), 6u) << "the late answer is not clicked";
    EXPECT_EQ(t.game.Position().LastIndex(), 2) << "nor played here";

    // The next game starts: the engine is asked anew and its answer goes out.
    Show(kStart);
    EXPECT_EQ(t.game.Position().LastIndex(), 0);
    t.Engine("readyok");
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Thinking);
    t.Engine("bestmove h2e2");
    EXPECT_EQ(desktop.Events.size(), 10u);
    EXPECT_TRUE(errors.isEmpty());
}

// The engine's answer goes out only while the game here is the one the link follows; a move
// held for its delay dies when the mode changes.
TEST_F(LinkControlTest, AnswersGoOutOnlyForTheLinkedGameAndInAutoMode) {
    control.SetDelayChoice(3); // 2 s
    desktop.Show(QString::fromLatin1(kStart));
    control.ConnectToWindow(-1);
    connector.ScanTick();
    t.Engine("readyok");
    t.Engine("bestmove h2e2"); // waits for its delay
    control.SetAutoMode(false);
    t.ticks.Time += 5000;
    connector.MoveDelayTick();
    EXPECT_TRUE(desktop.Events.empty()) << "dropped with the mode";

    // Back in auto mode the main game is made to differ from the link's record: the engine's
    // move is refused, said, and the game here taken from the link again.
    control.SetAutoMode(true);
    control.SetDelayChoice(0);
    t.game.NewGameFromFen(QStringLiteral("4k4/9/9/9/9/9/9/9/9/3K5 w"), true);
    EXPECT_TRUE(errors.isEmpty());
    control.PlayMove(tcc::MoveCode(0xC6, 0xB6));
    EXPECT_TRUE(desktop.Events.empty());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0][0].toString().contains(QStringLiteral("d0d1")));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.game.Position().GetFen(), connector.Position().GetFen());
}

TEST_F(LinkControlTest, NoticesOfHeldMovesReachTheStatusBar) {
    QSignalSpy notices(&control, &TLinkControl::NoticeChanged);
    desktop.Show(QString::fromLatin1(kStart));
    control.ConnectToWindow(-1);
    connector.ScanTick();
    t.Engine("readyok");
    desktop.Refuse = TClickRefusal::Covered;
    t.Engine("bestmove h2e2");
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0][0].toString(),
              QStringLiteral("走法 h2e2 还没有走出: 对方棋盘的落点被别的窗口挡住了."));
}

TEST_F(LinkControlTest, CommandsWithoutSchemeOrWindow) {
    desktop.MainThere = false;
    control.ConnectToWindow(1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0][0].toString(), QStringLiteral("没找到标题包含 <无此窗口;对局室> 的窗口."));

    // The auto arena's retry finds nothing and says nothing.
    control.SetAutoArena(true);
    EXPECT_TRUE(control.ConnectTimer().isActive());
    EXPECT_EQ(control.ConnectTimer().interval(), 1000);
    control.ConnectTimerTimer();
    EXPECT_FALSE(control.IsActive());
    EXPECT_EQ(errors.size(), 1);
    // It links once the window is there.
    desktop.MainThere = true;
    desktop.Show(QString::fromLatin1(kStart));
    control.ConnectTimerTimer();
    EXPECT_TRUE(control.IsActive());
    control.actDisconnectExecute();
    EXPECT_FALSE(control.IsActive());
    control.SetAutoArena(false);
    EXPECT_FALSE(control.ConnectTimer().isActive());

    control.dxbliConfigsClick(0); // "<无>"
    control.ConnectTimerTimer();
    EXPECT_EQ(errors.size(), 1);
    control.ConnectToWindow(0);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[1][0].toString(), QStringLiteral("请选择要连接的方案！"));
    EXPECT_FALSE(control.IsActive());
}

// While the scheme manager or editor is open the auto arena links nothing.
TEST_F(LinkControlTest, NoAutoLinkWhileTheSchemesAreOpen) {
    desktop.Show(QString::fromLatin1(kStart));
    control.SetAutoArena(true);
    control.SetSchemesOpen(true);
    control.ConnectTimerTimer();
    EXPECT_FALSE(control.IsActive());
    control.SetSchemesOpen(false);
    control.ConnectTimerTimer();
    EXPECT_TRUE(control.IsActive());
}

// A desktop whose windows the link cannot read (Wayland without XWayland) says so on linking,
// rather than that no window was found; the arena's retry stays silent.
TEST_F(LinkControlTest, ADesktopWithoutX11SaysSo) {
    TNullLinkScreen wayland(QStringLiteral("需要 X11"));
    TConnector nullConnector(wayland, desktop, t.ticks);
    TLinkControl nullControl(nullConnector, wayland, t.game);
    nullControl.LoadConfigList({scheme}, scheme.proj_name);
    QSignalSpy said(&nullControl, &TLinkControl::ErrorRaised);
    nullControl.ConnectTimerTimer();
    EXPECT_TRUE(said.isEmpty());
    nullControl.ConnectToWindow(0);
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0][0].toString(), QStringLiteral("需要 X11"));
}

// The desktop with another program's window in front of the outside board.
class TCoveredDesktop final : public TForwardingScreen {
public:
    using TForwardingScreen::TForwardingScreen;
    bool Covered = true;
    TLinkWindow WindowAt(QPoint point) override {
        return Covered ? TFakeDesktop::kOther : FDesktop.WindowAt(point);
    }
    TLinkWindow TopLevelOf(TLinkWindow window) override {
        return window == TFakeDesktop::kOther ? window : FDesktop.TopLevelOf(window);
    }
};

// A covered board would be read from the window in front: the board is linked once it shows.
TEST_F(LinkControlTest, CoveredBoardIsNotLinked) {
    TCoveredDesktop covered(desktop);
    TConnector coveredConnector(covered, desktop, t.ticks);
    TLinkControl coveredControl(coveredConnector, covered, t.game);
    coveredControl.LoadConfigList({scheme}, scheme.proj_name);
    QSignalSpy coveredErrors(&coveredControl, &TLinkControl::ErrorRaised);
    desktop.Show(QString::fromLatin1(kStart));
    coveredControl.ConnectTimerTimer();
    EXPECT_FALSE(coveredControl.IsActive());
    EXPECT_TRUE(coveredErrors.isEmpty());
    coveredControl.ConnectToWindow(0);
    EXPECT_FALSE(coveredControl.IsActive());
    ASSERT_EQ(coveredErrors.size(), 1);
    covered.Covered = false;
    coveredControl.ConnectTimerTimer();
    EXPECT_TRUE(coveredControl.IsActive());
}

TEST_F(LinkControlTest, DescriptionCaption) {
    const struct {
        bool scheme;
        int scan, delay;
        const char* caption;
    } cases[] = {
        {false, 1, 1, "<无> 5次/秒 0.5秒 "},
        {true, 3, 0, "测试方案 20次/秒 无 "},
        {true, 0, 3, "测试方案 2次/秒 2秒 "},
        {false, 2, 2, "<无> 10次/秒 1秒 "},
    };
    QSignalSpy shown(&control, &TLinkControl::DescriptionChanged);
    for (const auto& c : cases) {
        control.dxbliConfigsClick(c.scheme ? 1 : 0);
        control.SetScanChoice(c.scan);
        control.SetDelayChoice(c.delay);
        EXPECT_EQ(control.ConnDesc(), QString::fromUtf8(c.caption));
        EXPECT_EQ(shown.last()[0].toString(), QString::fromUtf8(c.caption));
    }
}

// The captions and messages are looked up when shown: a caption kept from the first showing
// would stay in the language that was in effect then.
TEST_F(LinkControlTest, CaptionsAndMessagesFollowTheInterfaceLanguage) {
    struct TChineseAgain {
        ~TChineseAgain() {
            InstallInterfaceTranslation(*QCoreApplication::instance(), TInterfaceLanguage::Chinese);
        }
    } chineseAgain;
    control.dxbliConfigsClick(0); // "<无>"
    control.SetScanChoice(1);
    control.SetDelayChoice(1);
    EXPECT_EQ(control.ConnDesc(), QStringLiteral("<无> 5次/秒 0.5秒 "));

    ASSERT_TRUE(
        InstallInterfaceTranslation(*QCoreApplication::instance(), TInterfaceLanguage::English));
    EXPECT_EQ(control.ConnDesc(), QStringLiteral("<None> 5/s 0.5 s "));
    EXPECT_EQ(TLinkControl::ScanCaptions(),
              QStringList({QStringLiteral("2/s"), QStringLiteral("5/s"), QStringLiteral("10/s"),
                           QStringLiteral("20/s")}));
    EXPECT_EQ(TLinkControl::DelayCaptions()[0], QStringLiteral("None"));
    control.ConnectToWindow(0);
    control.dxbliConfigsClick(1);
    desktop.MainThere = false;
    control.ConnectToWindow(0);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0][0].toString(), QStringLiteral("Please choose the scheme to connect with!"));
    EXPECT_EQ(errors[1][0].toString(),
              QStringLiteral("No window found whose title contains <无此窗口;对局室>."));

    ASSERT_TRUE(
        InstallInterfaceTranslation(*QCoreApplication::instance(), TInterfaceLanguage::Chinese));
    EXPECT_EQ(control.ConnDesc(), QStringLiteral("测试方案 5次/秒 0.5秒 "));
}

} // namespace
