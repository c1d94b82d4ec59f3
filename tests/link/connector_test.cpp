#include "config/tessaly_error.h"
#include "link_rig.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

using TStrings = QStringList;

// Red's cannon h2-e2 and Black's knight h9-g7 answering it; both halves then differ from the
// start.
const QString kAfterCannon =
    QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR");
const QString kAfterKnight =
    QStringLiteral("rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR");

std::string WithSide(const QString& board, char side) {
    return board.toStdString() + ' ' + side;
}

} // namespace

TEST(Connector, StartPositionFirstSeenStartsAGameWithRedToMove) {
    for (bool redAtTop : {false, true}) {
        TLinkRig rig;
        EXPECT_EQ(rig.Connect(TLinkRig::kStart, redAtTop), TStrings{"new"}) << redAtTop;
        EXPECT_EQ(rig.Fen(), WithSide(TLinkRig::kStart, 'w')) << redAtTop;
        EXPECT_EQ(rig.Link.Reversed(), redAtTop);
        EXPECT_EQ(rig.Link.Position().LastIndex(), 0);
        EXPECT_TRUE(rig.Link.IsConnected());
        // Nothing changed: nothing to say.
        EXPECT_EQ(rig.Scan(TLinkRig::kStart, redAtTop), TStrings{});
    }
}

TEST(Connector, SideToMoveOfABoardFirstSeenInMidGame) {
    const QString redUntouched =
        QStringLiteral("rnbakabnr/9/1c5c1/p1p3p1p/4p4/9/P1P1P1P1P/1C5C1/9/RNBAKABNR");
    const struct {
        QString board;
        bool redAtTop;
        int firstSide;
        char side;
    } cases[] = {
        {kAfterKnight, false, 0, 'w'},
        {kAfterKnight, false, 1, 'b'},
        {kAfterKnight, false, -1, 'w'},
        {kAfterKnight, true, -1, 'b'},
        {kAfterKnight, true, 0, 'w'},
        // An untouched half says who has not moved, whatever the user said.
        {redUntouched, false, 1, 'w'},
        {kAfterCannon, false, 0, 'b'},
    };
    for (const auto& c : cases) {
        TLinkRig rig;
        EXPECT_EQ(rig.Connect(c.board, c.redAtTop, c.firstSide), TStrings{"new"});
        EXPECT_EQ(rig.Fen(), WithSide(c.board, c.side))
            << c.board.toStdString() << " top " << c.redAtTop << " first " << c.firstSide;
    }
}

TEST(Connector, MovesAreReportedInNormalOrientation) {
    for (bool redAtTop : {false, true}) {
        TLinkRig rig;
        rig.Connect(TLinkRig::kStart, redAtTop);
        EXPECT_EQ(rig.Scan(kAfterCannon, redAtTop), TStrings{"move aa a7 1"}) << redAtTop;
        EXPECT_EQ(rig.Scan(kAfterKnight, redAtTop), TStrings{"move 3a 59 0"}) << redAtTop;
        EXPECT_EQ(rig.Link.MoveCount(), 2);
        const TccPosition& position = rig.Link.Position();
        ASSERT_EQ(position.LastIndex(), 2);
        EXPECT_EQ(position.m_MoveList[1].ChineseText, "炮二平五");
        EXPECT_EQ(position.m_MoveList[2].CoordText, "h9g7");
        EXPECT_EQ(rig.Fen(), WithSide(kAfterKnight, 'w'));
    }
}

TEST(Connector, PartialImplausibleAndUnchangedPicturesAreSkipped) {
    TLinkRig rig;
    rig.Connect(TLinkRig::kStart);
    // The cannon lifted (gone from h2, not yet on e2); a picture without a red king; the
    // cannon swapped with a knight.
    EXPECT_EQ(rig.Scan(QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR")),
              TStrings{});
    EXPECT_EQ(
        rig.Scan(QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBA1ABNR")),
        TStrings{});
    EXPECT_EQ(
        rig.Scan(QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5N1/9/RNBAKABCR")),
        TStrings{});
    // The settled board is compared with the last accepted one.
    EXPECT_EQ(rig.Scan(kAfterCannon), TStrings{"move aa a7 1"});
}

// A cannon sliding h2-h6 in an animation, caught for one scan on h4 (a legal move of its own):
// only the board that stays is taken, as the one move h2-h6.
TEST(Connector, APieceCaughtPassingOverAnIntersectionIsNoMove) {
    TLinkRig rig;
    rig.Connect(TLinkRig::kStart);
    const QString passing =
        QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/7C1/P1P1P1P1P/1C7/9/RNBAKABNR");
    const QString arrived =
        QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1pCp/9/9/P1P1P1P1P/1C7/9/RNBAKABNR");
    EXPECT_EQ(rig.ScanOnce(passing), TStrings{});
    EXPECT_EQ(rig.ScanOnce(arrived), TStrings{});
    EXPECT_EQ(rig.ScanOnce(arrived), TStrings{"move aa 6a 1"});
    ASSERT_EQ(rig.Link.Position().LastIndex(), 1);
    EXPECT_EQ(rig.Link.Position().m_MoveList[1].CoordText, "h2h6");
    EXPECT_EQ(rig.Fen(), WithSide(arrived, 'b'));
}

TEST(Connector, FirstMoveBySideNotNamedToMoveBecomesTheStart) {
    TLinkRig rig;
    rig.Connect(kAfterKnight); // guessed: red to move
    // Black moves instead: the game starts again from here, Red to move, no move counted.
    const QString blackPawn =
        QStringLiteral("rnbakab1r/9/1c4nc1/2p1p1p1p/p8/9/P1P1P1P1P/1C2C4/9/RNBAKABNR");
    EXPECT_EQ(rig.Scan(blackPawn), TStrings{"new"});
    EXPECT_EQ(rig.Fen(), WithSide(blackPawn, 'w'));
    EXPECT_EQ(rig.Link.MoveCount(), 0);
    EXPECT_EQ(
        rig.Scan(QStringLiteral("rnbakab1r/9/1c4nc1/2p1p1p1p/p8/9/P1P1P1P1P/1C2C4/9/RNBAKAB1R")),
        TStrings{});
    EXPECT_EQ(
        rig.Scan(QStringLiteral("rnbakab1r/9/1c4nc1/2p1p1p1p/p8/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R")),
        TStrings{"move ca a9 1"});
    EXPECT_EQ(rig.Link.MoveCount(), 1);
}

// The same correction in a later game of the link: the count of moves runs on over the games,
// but what counts is whether the game on screen has seen a move yet.
TEST(Connector, FirstMoveBySideNotNamedToMoveBecomesTheStartInALaterGameToo) {
    TLinkRig rig;
    rig.Connect(TLinkRig::kStart);
    rig.Scan(kAfterCannon);
    EXPECT_EQ(rig.Scan(TLinkRig::kStart), (TStrings{"end", "new"}));
    EXPECT_EQ(rig.Scan(kAfterCannon), TStrings{"move aa a7 1"});
    // Turned in mid-game with red at the top: Black is guessed to move, but Red moves.
    EXPECT_EQ(rig.Scan(kAfterCannon, true), (TStrings{"end", "new"}));
    EXPECT_EQ(rig.Fen(), WithSide(kAfterCannon, 'b'));
    const QString redKnight =
        QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R");
    EXPECT_EQ(rig.Scan(redKnight, true), TStrings{"new"});
    EXPECT_EQ(rig.Fen(), WithSide(redKnight, 'b'));
    EXPECT_EQ(rig.Link.MoveCount(), 2);
}

TEST(Connector, OwnMoveAndReplyInOnePictureAreRecordedInOrder) {
    const struct {
        int ownFrom, ownTo;
        QString afterBoth;
        const char* reply;
        const char* ownText;
    } cases[] = {
        {0xAA, 0xA7, kAfterKnight, "move 3a 59 0", "炮二平五"},
        // Both moves capture: the expected board must have lost the knight already.
        {0xAA, 0x3A, QStringLiteral("rnbakabr1/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR"),
         "move 3b 3a 0", "炮二进七"},
    };
    for (const auto& c : cases) {
        TLinkRig rig;
        rig.Connect(TLinkRig::kStart);
        rig.Link.PlayMove(c.ownFrom, c.ownTo);
        EXPECT_EQ(rig.Desk.Events.size(), 4u);
        EXPECT_EQ(rig.Scan(c.afterBoth), TStrings{QString::fromLatin1(c.reply)}) << c.reply;
        const TccPosition& position = rig.Link.Position();
        ASSERT_EQ(position.LastIndex(), 2) << c.reply;
        EXPECT_EQ(position.m_MoveList[1].SrcSq, c.ownFrom);
        EXPECT_EQ(position.m_MoveList[1].DstSq, c.ownTo);
        EXPECT_EQ(position.m_MoveList[1].ChineseText, c.ownText);
        EXPECT_EQ(rig.Link.MoveCount(), 2);
        EXPECT_EQ(rig.Fen(), WithSide(c.afterBoth, 'w'));
    }
}

TEST(Connector, StartPositionComingBackEndsTheGameAndStartsAnother) {
    TLinkRig rig;
    rig.Connect(TLinkRig::kStart);
    rig.Scan(kAfterCannon);
    EXPECT_EQ(rig.Scan(TLinkRig::kStart), (TStrings{"end", "new"}));
    EXPECT_EQ(rig.Fen(), WithSide(TLinkRig::kStart, 'w'));
    EXPECT_EQ(rig.Link.Position().LastIndex(), 0);
    // The count runs on over the games of one link.
    EXPECT_EQ(rig.Scan(kAfterCannon), TStrings{"move aa a7 1"});
    EXPECT_EQ(rig.Link.MoveCount(), 2);
}

TEST(Connector, BoardTurnedInMidGameRestartsWithoutTheGivenSide) {
    TLinkRig rig;
    rig.Connect(kAfterKnight, false, 0);
    EXPECT_EQ(rig.Fen(), WithSide(kAfterKnight, 'w'));
    EXPECT_EQ(rig.Scan(kAfterKnight, true), (TStrings{"end", "new"}));
    EXPECT_TRUE(rig.Link.Reversed());
    // The side now comes from the orientation: red at the top, black to move.
    EXPECT_EQ(rig.Fen(), WithSide(kAfterKnight, 'b'));
}

TEST(Connector, RecordThatCannotTakeTheMoveFollowsTheBoardAsSeen) {
    TLinkRig rig;
    rig.Connect(TLinkRig::kStart);
    // A red rook moving aslant cannot be played in the record.
    const QString jump =
        QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/1R7/1NBAKABNR");
    EXPECT_EQ(rig.Scan(jump), TStrings{"new"});
    EXPECT_EQ(rig.Fen(), WithSide(jump, 'b'));
    EXPECT_EQ(rig.Link.Position().LastIndex(), 0);
}

TEST(Connector, ClosedWindowEndsTheLink) {
    TLinkRig rig;
    rig.Connect(TLinkRig::kStart);
    rig.Desk.MainThere = false;
    EXPECT_EQ(rig.Scan(TLinkRig::kStart), TStrings{"gone"});
    EXPECT_FALSE(rig.Link.IsConnected());
    EXPECT_EQ(rig.Scan(TLinkRig::kStart), TStrings{});
}

TEST(Connector, HandlerThatUnlinksAtTheGameEndStopsEverything) {
    TLinkRig rig;
    rig.Connect(TLinkRig::kStart);
    rig.Scan(kAfterCannon);
    QObject::connect(&rig.Link, &TConnector::GameEnded, [&] { rig.Link.Disconnect(); });
    EXPECT_EQ(rig.Scan(TLinkRig::kStart), (TStrings{"end", "gone"}));
    EXPECT_FALSE(rig.Link.IsConnected());
}

TEST(Connector, ConnectNeedsTheWindowAndItsBoardWindow) {
    TLinkRig rig;
    rig.Desk.Show(TLinkRig::kStart);
    EXPECT_FALSE(rig.Link.Connect(0, -1));
    TConnConfig offBoard = rig.Scheme;
    offBoard.formx = -50; // no window there
    offBoard.formy = 5;
    rig.Link.SetConfig(&offBoard);
    EXPECT_FALSE(rig.Link.Connect(TFakeDesktop::kMain, -1));
    EXPECT_FALSE(rig.Link.IsConnected());
    EXPECT_EQ(rig.Desk.Captures, 0);
    EXPECT_EQ(rig.Take(), TStrings{});
}

TEST(Connector, NoSchemeOnlyEmptiesTheName) {
    TLinkRig rig;
    rig.Link.SetConfig(nullptr);
    EXPECT_TRUE(rig.Link.GetProjName().isEmpty());
    TConnConfig expected = rig.Scheme;
    expected.proj_name.clear();
    EXPECT_EQ(rig.Link.GetConfig(), expected);
}

TEST(Connector, AThrowingHandlerIsReportedAndScanningGoesOn) {
    TLinkRig rig;
    rig.Connect(TLinkRig::kStart);
    bool thrown = false;
    QObject::connect(&rig.Link, &TConnector::MoveSeen, [&] {
        if (!thrown) {
            thrown = true;
            throw TessalyError(QStringLiteral("Connector send invalidate move!"));
        }
    });
    EXPECT_EQ(rig.Scan(kAfterCannon),
              (TStrings{"move aa a7 1", "failed Connector send invalidate move!"}));
    EXPECT_TRUE(rig.Link.IsConnected());
    // The move stays accepted: no second report of it, and the reply is seen.
    EXPECT_EQ(rig.Scan(kAfterCannon), TStrings{});
    EXPECT_EQ(rig.Scan(kAfterKnight), TStrings{"move 3a 59 0"});
}
