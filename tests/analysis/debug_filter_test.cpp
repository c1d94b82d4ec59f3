#include "analysis/debug_filter.h"
#include "analysis/multipv.h"
#include "position/notation.h"
#include "position/tcc_position.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

const QStringList kChunk = {
    QStringLiteral("info depth 10 score 5 pv h2e2"),
    QStringLiteral("info currmove h2e2 currmovenumber 1"),
    QStringLiteral("info string <b>x</b>"),
    QStringLiteral("bestmove h2e2"),
    QStringLiteral("information"), // not an "info " line
};

TEST(DebugFilterTest, FilterTable) {
    const struct {
        bool show, noInfo, onlyPv;
        QList<int> kept; // indexes into kChunk
    } cases[] = {
        {false, false, false, {}},
        {false, true, true, {}},
        {true, false, false, {0, 1, 2, 3, 4}},
        {true, true, false, {3, 4}},
        {true, false, true, {0, 3, 4}},
        {true, true, true, {3, 4}}, // "No info" wins
    };
    for (const auto& c : cases) {
        TDebugFilter filter;
        filter.Show = c.show;
        filter.NoInfo = c.noInfo;
        filter.OnlyInfoWithPv = c.onlyPv;
        QStringList expected;
        for (const int i : c.kept)
            expected.append(kChunk[i]);
        EXPECT_EQ(filter.EngineLines(kChunk), expected)
            << c.show << c.noInfo << c.onlyPv;
    }
}

TEST(DebugFilterTest, SentLinesAndNotesNeedShowAndShowDebugInfo) {
    const struct {
        bool show, debugInfo, logged;
    } cases[] = {{false, true, false}, {false, false, false}, {true, false, false},
                 {true, true, true}};
    for (const auto& c : cases) {
        TDebugFilter filter;
        filter.Show = c.show;
        filter.ShowDebugInfo = c.debugInfo;
        const QStringList sent = filter.SentLine(QStringLiteral("go infinite"));
        const QStringList note = filter.Note(QStringLiteral("bestmove h2e2,FIgnoreTimes=1."));
        if (c.logged) {
            EXPECT_EQ(sent, QStringList{QStringLiteral("[GUI]go infinite")});
            EXPECT_EQ(note, QStringList{QStringLiteral("[DEBUG]bestmove h2e2,FIgnoreTimes=1.")});
        } else {
            EXPECT_TRUE(sent.isEmpty()) << c.show << c.debugInfo;
            EXPECT_TRUE(note.isEmpty()) << c.show << c.debugInfo;
        }
    }
    const TDebugFilter initial;
    EXPECT_FALSE(initial.Show);
    EXPECT_TRUE(initial.ShowDebugInfo);
    EXPECT_TRUE(initial.AutoScroll);
    EXPECT_FALSE(initial.NoInfo || initial.OnlyInfoWithPv || initial.WordWrap);
}

TEST(DebugFilterTest, ScoreOnlyWhenIdle) {
    TccPosition game;
    ASSERT_TRUE(game.SetFen(TccPosition::kStartFen));
    ASSERT_TRUE(game.RecordMove(CoordToMove("h2e2")));
    ASSERT_TRUE(game.RecordMove(CoordToMove("h9g7")));
    ASSERT_TRUE(game.GoTo(1));
    EXPECT_EQ(ScorePosition(0, game), QString::fromStdString(game.GetFenAt(1)));
    for (const int state : {1, 2, 3, 4})
        EXPECT_FALSE(ScorePosition(state, game).has_value()) << state;
}

TEST(MultiPvOfferTest, ReadsTheHandshake) {
    // As Fairy-Stockfish 11.1 answers "uci".
    const QStringList fairy = {
        QStringLiteral("id name Fairy-Stockfish 11.1 LB"),
        QStringLiteral("option name Threads type spin default 1 min 1 max 512"),
        QStringLiteral("option name Clear Hash type button"),
        QStringLiteral("option name MultiPV type spin default 1 min 1 max 500"),
        QStringLiteral("uciok"),
    };
    TMultiPvOffer offer;
    EXPECT_EQ(offer.Maximum(), 0);
    offer.Read(fairy.mid(0, 4));
    EXPECT_EQ(offer.Maximum(), 0) << "counts once uciok came";
    offer.Read({QStringLiteral("uciok")});
    EXPECT_EQ(offer.Maximum(), 500);
    // Later output changes nothing; a restarted engine without the option takes it away.
    offer.Read({QStringLiteral("info depth 3 multipv 1 score 5 pv h2e2")});
    EXPECT_EQ(offer.Maximum(), 500);
    offer.Read({QStringLiteral("id name Plain"), QStringLiteral("option name MultiPV type check"),
                QStringLiteral("option name MultiPVx type spin max 9"), QStringLiteral("uciok")});
    EXPECT_EQ(offer.Maximum(), 0);
    offer.Read({QStringLiteral("option name multipv type spin default 1 min 1 max 4"),
                QStringLiteral("uciok")});
    EXPECT_EQ(offer.Maximum(), 4);
}

} // namespace
