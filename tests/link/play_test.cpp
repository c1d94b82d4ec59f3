#include "link_rig.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

using TEvent = TFakeDesktop::TEvent;
using TStrings = QStringList;

const QString kAfterCannon =
    QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR");
const QString kAfterKnight =
    QStringLiteral("rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR");

// Down and up at each of the two points, the way each event went.
std::vector<TEvent> Clicks(QPoint from, QPoint to, TClickWay way) {
    const TLinkWindow board = TFakeDesktop::kBoard;
    return {{board, from, true, way},
            {board, from, false, way},
            {board, to, true, way},
            {board, to, false, way}};
}

} // namespace

TEST(ConnectorPlay, EachStyleSendsItsEventSequence) {
    const struct {
        int style;
        TClickWay way;
        bool cursorPutBack;
    } cases[] = {{0, TClickWay::Sent, false},
                 {1, TClickWay::Posted, false},
                 {2, TClickWay::Cursor, true},
                 {7, TClickWay::Sent, false}};
    for (const auto& c : cases) {
        TLinkRig rig;
        rig.Link.SetMoveStyle(c.style);
        rig.Connect(TLinkRig::kStart);
        rig.Desk.Cursor = QPoint(333, 444);
        rig.Link.PlayMove(0xAA, 0xA7); // cannon h2-e2: indices 70 and 67, clicked at the pitch, 48
        const QPoint from = rig.Desk.PointAt(70, 48), to = rig.Desk.PointAt(67, 48);
        EXPECT_EQ(rig.Desk.Events, Clicks(from, to, c.way)) << c.style;
        EXPECT_EQ(rig.Desk.CursorMoves,
                  c.cursorPutBack ? std::vector<QPoint>{QPoint(333, 444)} : std::vector<QPoint>{})
            << c.style;
    }
}

// A click that fails ends the move there, so the target is never clicked alone; the whole move
// is tried again at the next timer event.
TEST(ConnectorPlay, AFailedClickEndsTheMoveWhichIsTriedAgainWhole) {
    for (int style : {0, 1, 2}) {
        TLinkRig rig;
        rig.Link.SetMoveStyle(style);
        rig.Connect(TLinkRig::kStart);
        rig.Desk.FailFromEvent = 1; // the first release fails
        EXPECT_TRUE(rig.Link.PlayMove(0xAA, 0xA7));
        EXPECT_EQ(rig.Desk.Events.size(), 2u) << style;
        rig.Desk.FailFromEvent = -1;
        rig.Desk.Events.clear();
        rig.Ticks.Time += 520;
        rig.Link.MoveDelayTick();
        const TClickWay way = style == 0 ? TClickWay::Sent
                              : style == 1 ? TClickWay::Posted
                                           : TClickWay::Cursor;
        EXPECT_EQ(rig.Desk.Events, Clicks(rig.Desk.PointAt(70, 48), rig.Desk.PointAt(67, 48), way))
            << style;
    }
}

TEST(ConnectorPlay, RedAtTopClicksTheTurnedIntersections) {
    TLinkRig rig;
    rig.Connect(TLinkRig::kStart, true);
    rig.Scan(kAfterCannon, true);
    rig.Link.PlayMove(0x33, 0x43); // black's rook a9-a8
    ASSERT_EQ(rig.Desk.Events.size(), 4u);
    EXPECT_EQ(rig.Desk.Events[0].Point, rig.Desk.PointAt(89, 48)); // bottom-right
    EXPECT_EQ(rig.Desk.Events[2].Point, rig.Desk.PointAt(80, 48));
}

TEST(ConnectorPlay, ClickOutsideTheBoardWindowIsRefusedAndReported) {
    TLinkRig rig;
    rig.Connect(TLinkRig::kStart);
    TConnConfig damaged = rig.Scheme;
    damaged.square_width = 90; // the far corners lie beyond the window
    rig.Link.SetConfig(&damaged);
    rig.Link.PlayMove(0xAA, 0xA7);
    EXPECT_TRUE(rig.Desk.Events.empty());
    const QStringList said = rig.Take();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("failed ")));
    // A move inside the window still goes: the pawn a3-a4.
    rig.Link.PlayMove(0x93, 0x83);
    EXPECT_EQ(rig.Desk.Events.size(), 4u);
}

TEST(ConnectorPlay, MoveDelayCountsFromTheLastChangeAndChecksEveryTimerEvent) {
    TLinkRig rig;
    rig.Link.SetMoveDelay(2000);
    rig.Connect(TLinkRig::kStart);
    rig.Scan(kAfterCannon);
    rig.Scan(kAfterKnight); // the change seen at this moment
    const qint64 change = rig.Ticks.Time;
    rig.Ticks.Time = change + 300;
    rig.Link.PlayMove(0xC4, 0xA5); // horse b0-c2, Red's answer
    EXPECT_TRUE(rig.Desk.Events.empty());
    for (qint64 at = change + 300 + 520; at < change + 2000; at += 520) {
        rig.Ticks.Time = at;
        rig.Link.MoveDelayTick();
        EXPECT_TRUE(rig.Desk.Events.empty()) << at - change;
    }
    rig.Ticks.Time = change + 300 + 4 * 520; // the first event at or after 2000 ms
    rig.Link.MoveDelayTick();
    EXPECT_EQ(rig.Desk.Events.size(), 4u);
    rig.Ticks.Time += 520;
    rig.Link.MoveDelayTick();
    EXPECT_EQ(rig.Desk.Events.size(), 4u);
}

TEST(ConnectorPlay, AcceptedChangeDropsTheWaitingMove) {
    TLinkRig rig;
    rig.Link.SetMoveDelay(2000);
    rig.Connect(TLinkRig::kStart);
    rig.Link.PlayMove(0xAA, 0xA7);
    EXPECT_EQ(rig.Scan(kAfterCannon), TStrings{"move aa a7 1"});
    rig.Ticks.Time += 5000;
    rig.Link.MoveDelayTick();
    EXPECT_TRUE(rig.Desk.Events.empty());
}

TEST(ConnectorPlay, ArenaStepPressesTheRightButton) {
    const QString idle = QStringLiteral("象棋游戏 对局室 空闲");
    const QString waiting = QStringLiteral("象棋游戏 对局室 等候");
    const QString plain = QStringLiteral("象棋游戏 对局室");
    const struct {
        bool joinThere, joinEnabled, startThere, startEnabled;
        QString title;
        TLinkWindow pressed; // 0: nothing
    } cases[] = {
        {true, true, true, true, idle, TFakeDesktop::kJoin},
        {true, true, true, true, plain, 0}, // the join button is up: nothing else is tried
        {true, false, true, true, waiting, 0},
        {true, false, true, true, plain, TFakeDesktop::kStart},
        {false, false, true, true, waiting, TFakeDesktop::kStart},
        {true, false, true, false, idle, 0},
        {false, false, false, false, idle, 0},
    };
    for (const auto& c : cases) {
        TLinkRig rig;
        rig.Desk.JoinThere = c.joinThere;
        rig.Desk.JoinEnabled = c.joinEnabled;
        rig.Desk.StartThere = c.startThere;
        rig.Desk.StartEnabled = c.startEnabled;
        rig.Desk.MainTitle = c.title;
        rig.Desk.Popup = TFakeDesktop::kPopup;
        rig.Link.SetAutoArena(true);
        rig.Connect(TLinkRig::kStart); // the first tick only starts the step clock
        EXPECT_EQ(rig.Scan(TLinkRig::kStart, false, 1000), TStrings{});
        EXPECT_TRUE(rig.Desk.Events.empty());
        EXPECT_TRUE(rig.Desk.ClosedPopups.empty());
        // More than a second later the step runs; pressing "开始" ends the game followed.
        const TStrings ended = {"end", "new"};
        EXPECT_EQ(rig.Scan(TLinkRig::kStart, false, 1001),
                  c.pressed == TFakeDesktop::kStart ? ended : TStrings{})
            << c.title.toStdString();
        EXPECT_EQ(rig.Desk.ClosedPopups, std::vector<TLinkWindow>{TFakeDesktop::kPopup});
        const std::vector<TEvent> expected =
            c.pressed ? std::vector<TEvent>{{c.pressed, QPoint(30, 12), true, TClickWay::Posted},
                                            {c.pressed, QPoint(30, 12), false, TClickWay::Posted}}
                      : std::vector<TEvent>{};
        EXPECT_EQ(rig.Desk.Events, expected) << c.title.toStdString() << " " << c.joinThere
                                             << c.joinEnabled << c.startThere << c.startEnabled;
    }
}

// After "开始" the old game's last board stays on screen until the outside program sets up the
// new game: it is not a new game itself, the start position (or any other board) is.
TEST(ConnectorPlay, ArenaWaitsForTheNextGameAfterPressingStart) {
    for (const QString& next : {TLinkRig::kStart, kAfterKnight}) {
        TLinkRig rig;
        rig.Desk.JoinThere = false;
        rig.Desk.StartThere = true;
        rig.Desk.StartEnabled = true;
        rig.Desk.MainTitle = QStringLiteral("象棋游戏 对局室");
        rig.Link.SetAutoArena(true);
        EXPECT_EQ(rig.Connect(TLinkRig::kStart), TStrings{"new"});
        EXPECT_EQ(rig.Scan(kAfterCannon, false, 500).size(), 1);
        // "开始" pressed: the game followed ends, so that its record is kept.
        EXPECT_EQ(rig.Scan(kAfterCannon, false, 1001), TStrings{"end"});
        ASSERT_EQ(rig.Desk.Events.size(), 2u);
        EXPECT_EQ(rig.Scan(kAfterCannon, false, 200), TStrings{});
        EXPECT_EQ(rig.Scan(next, false, 200), TStrings{"new"}) << next.toStdString();
    }
}
