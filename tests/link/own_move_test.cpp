#include "link_rig.h"
#include "qt_printers.h"

#include <functional>
#include <gtest/gtest.h>

// The link's own move: clicked only into the game it was meant for, held while it cannot be
// clicked, and checked against what the outside board shows afterwards.

namespace {

using TStrings = QStringList;

const QString kAfterCannon =
    QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR");
const QString kAfterHorse =
    QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1CN4C1/9/R1BAKABNR");

} // namespace

// Each way a game ends or is replaced drops the move waiting for its delay: it is never clicked
// into the next game.
TEST(OwnMove, AWaitingMoveDiesWithItsGame) {
    const struct {
        const char* name;
        std::function<TStrings(TLinkRig&)> end;
        TStrings said;
    } cases[] = {
        {"start position back",
         [](TLinkRig& rig) { return rig.Scan(TLinkRig::kStart); },
         {"end", "new"}},
        {"board turned", [](TLinkRig& rig) { return rig.Scan(kAfterHorse, true); }, {"end", "new"}},
        {"arena start pressed",
         [](TLinkRig& rig) {
             rig.Link.SetAutoArena(true);
             rig.Scan(kAfterHorse, false, 10);          // starts the arena's clock
             return rig.Scan(kAfterHorse, false, 1001); // presses "开始"
         },
         {"end"}},
        {"mode changed",
         [](TLinkRig& rig) {
             rig.Link.DropOwnMove();
             return rig.Take();
         },
         {}},
    };
    for (const auto& c : cases) {
        TLinkRig rig;
        rig.Desk.JoinThere = false;
        rig.Link.SetMoveDelay(2000);
        rig.Connect(TLinkRig::kStart);
        rig.Scan(kAfterHorse);
        EXPECT_TRUE(rig.Link.PlayMove(0x3A, 0x59)) << c.name; // knight h9-g7, waiting
        rig.Take();
        EXPECT_EQ(c.end(rig), c.said) << c.name;
        rig.Ticks.Time += 5000;
        rig.Link.MoveDelayTick();
        // Only the arena's button was pressed.
        for (const TFakeDesktop::TEvent& event : rig.Desk.Events)
            EXPECT_EQ(event.Window, TFakeDesktop::kStart) << c.name;
    }
}

// Between the arena's "开始" and the next game no game is followed: an answer arriving then is
// refused; so is one while the own move is still on its way, or one the board cannot play.
TEST(OwnMove, PlayMoveRefusesWhatNoGameOnScreenCanTake) {
    TLinkRig rig;
    rig.Desk.JoinThere = false;
    rig.Link.SetAutoArena(true);
    rig.Connect(TLinkRig::kStart);
    rig.Scan(kAfterCannon, false, 10);
    EXPECT_EQ(rig.Scan(kAfterCannon, false, 1001), TStrings{"end"}); // "开始" pressed
    EXPECT_EQ(rig.Desk.Events.size(), 2u);
    EXPECT_FALSE(rig.Link.PlayMove(0x3A, 0x59)) << "the old game's answer";
    EXPECT_EQ(rig.Desk.Events.size(), 2u) << "nothing clicked on the board";

    TLinkRig other;
    other.Connect(TLinkRig::kStart);
    EXPECT_FALSE(other.Link.PlayMove(0x3A, 0x59)) << "black's move with red to move";
    const TStrings said = other.Take();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("failed "))) << said[0].toStdString();
    EXPECT_TRUE(other.Link.PlayMove(0xAA, 0xA7));
    EXPECT_FALSE(other.Link.PlayMove(0xC4, 0xA5)) << "the first is still on its way";
    EXPECT_EQ(other.Desk.Events.size(), 4u);
}

// The outside board shows another move of the own side than the one clicked: the link says so
// and goes on from the board, with the game's moves kept.
TEST(OwnMove, AnotherMoveThanTheOneSentIsTakenFromTheBoard) {
    TLinkRig rig;
    rig.Connect(TLinkRig::kStart);
    EXPECT_TRUE(rig.Link.PlayMove(0xAA, 0xA7));
    const TStrings said = rig.Scan(kAfterHorse);
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[0],
              QStringLiteral("failed 对方棋盘上走的是 b0c2, 不是送出的 h2e2; 按对方棋盘接着下."));
    EXPECT_EQ(said[1], QStringLiteral("new"));
    ASSERT_EQ(rig.Link.Position().LastIndex(), 1);
    EXPECT_EQ(rig.Link.Position().m_MoveList[1].CoordText, "b0c2");
    EXPECT_EQ(rig.Fen(), kAfterHorse.toStdString() + " b");
    // The game goes on from there: black's reply is a move as any other.
    EXPECT_EQ(rig.Scan(QStringLiteral("rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1CN4C1/9/"
                                      "R1BAKABNR")),
              TStrings{"move 3a 59 0"});
}

// A covered point (or a minimised window) holds the move with the reason on the status bar; it
// goes once the point is free, and past the time limit the link stops with a message.
TEST(OwnMove, ARefusedClickIsHeldSaidAndRetriedWithinALimit) {
    TLinkRig rig;
    rig.Link.SetMoveStyle(2);
    rig.Connect(TLinkRig::kStart);
    rig.Desk.Refuse = TClickRefusal::Covered;
    EXPECT_TRUE(rig.Link.PlayMove(0xAA, 0xA7));
    EXPECT_TRUE(rig.Desk.Events.empty());
    EXPECT_EQ(rig.Take(), TStrings{"notice 走法 h2e2 还没有走出: 对方棋盘的落点被别的窗口挡住了."});
    rig.Desk.Refuse = TClickRefusal::Hidden;
    rig.Ticks.Time += 520;
    rig.Link.MoveDelayTick();
    EXPECT_EQ(rig.Take(), TStrings{"notice 走法 h2e2 还没有走出: 对方窗口被最小化或隐藏了."});
    EXPECT_TRUE(rig.Desk.Events.empty());
    rig.Desk.Refuse = TClickRefusal::Free;
    rig.Ticks.Time += 520;
    rig.Link.MoveDelayTick();
    EXPECT_EQ(rig.Desk.Events.size(), 4u);
    EXPECT_EQ(rig.Take(), TStrings{"notice "}) << "the notice goes";
    EXPECT_EQ(rig.Scan(kAfterCannon), TStrings{"move aa a7 1"}) << "the echo is the move sent";

    rig.Desk.Events.clear();
    rig.Desk.Refuse = TClickRefusal::Covered;
    EXPECT_TRUE(rig.Link.PlayMove(0x3A, 0x59));
    for (int i = 0; i < 19; ++i) {
        rig.Ticks.Time += 520;
        rig.Link.MoveDelayTick();
    }
    EXPECT_TRUE(rig.Link.IsConnected());
    rig.Take();
    rig.Ticks.Time += 520; // past ten seconds
    rig.Link.MoveDelayTick();
    EXPECT_EQ(rig.Take(), (TStrings{"notice ",
                                    "failed 走法 h9g7 在 10 秒内没能点到对方窗口: "
                                    "对方棋盘的落点被别的窗口挡住了. 连线断开.",
                                    "gone"}));
    EXPECT_FALSE(rig.Link.IsConnected());
    EXPECT_TRUE(rig.Desk.Events.empty());
}

// A board that no game can reach (kings facing each other whoever is to move) is said once and
// followed no further; a board in check is given to the side in check.
TEST(OwnMove, BoardsFromTheScreenPassThePlayabilityCheck) {
    TLinkRig rig;
    const QString facing = QStringLiteral("4k4/9/9/9/9/9/9/9/9/4K4");
    const TStrings said = rig.Connect(facing);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("failed "))) << said[0].toStdString();
    EXPECT_EQ(rig.Scan(facing), TStrings{});
    EXPECT_FALSE(rig.Link.PlayMove(0xC7, 0xB7));
    // Red's rook gives check: black is to move, though red would be guessed.
    const QString check = QStringLiteral("3k5/9/9/9/9/9/9/9/9/3RK4");
    EXPECT_EQ(rig.Scan(check), TStrings{"new"});
    EXPECT_EQ(rig.Fen(), check.toStdString() + " b");
}

// The own move's clicks went out but the outside board never shows it: after ten seconds the
// link says so and the game is taken again from its record, so that the move is asked for
// anew; a second lost echo in a row stops the link.
TEST(OwnMove, AnEchoThatNeverComesIsSaidAndASecondStopsTheLink) {
    TLinkRig rig;
    rig.Connect(TLinkRig::kStart);
    EXPECT_TRUE(rig.Link.PlayMove(0xAA, 0xA7));
    ASSERT_EQ(rig.Desk.Events.size(), 4u);
    EXPECT_EQ(rig.Scan(TLinkRig::kStart, false, 9000), TStrings{});
    EXPECT_EQ(
        rig.Scan(TLinkRig::kStart, false, 1000),
        (TStrings{"failed 走法 h2e2 点出去 10 秒了, 对方棋盘上还没有走; 按对方棋盘重新接管对局.",
                  "new"}));
    EXPECT_EQ(rig.Link.Position().LastIndex(), 0);
    EXPECT_TRUE(rig.Link.PlayMove(0xAA, 0xA7));
    EXPECT_EQ(rig.Desk.Events.size(), 8u);
    EXPECT_EQ(rig.Scan(TLinkRig::kStart, false, 10000),
              (TStrings{"failed 走法 h2e2 又没有出现在对方棋盘上, 连线断开.", "gone"}));
    EXPECT_FALSE(rig.Link.IsConnected());
}

// A board that is no move from the last one: a piece sliding between intersections is waited
// out; two plies seen in one picture, once they stand two seconds, are said and the game taken
// from the board.
TEST(OwnMove, ABoardThatIsNoMoveIsTakenOnceItStands) {
    TLinkRig rig;
    rig.Connect(TLinkRig::kStart);
    const QString sliding =
        QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR");
    EXPECT_EQ(rig.Scan(sliding), TStrings{});
    EXPECT_EQ(rig.Scan(sliding, false, 1000), TStrings{});
    // Red's cannon and black's horse moved between two scans.
    const QString twoPlies =
        QStringLiteral("rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR");
    EXPECT_EQ(rig.Scan(twoPlies), TStrings{});
    EXPECT_EQ(rig.Scan(twoPlies, false, 2000),
              (TStrings{"failed 对方棋盘上的变化不是一步棋; 按对方棋盘重新接管对局.", "new"}));
    EXPECT_EQ(rig.Fen(), twoPlies.toStdString() + " w");
    EXPECT_EQ(rig.Scan(QStringLiteral("rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1CN1C4/9/"
                                      "R1BAKABNR")),
              TStrings{"move c4 a5 1"});
}
