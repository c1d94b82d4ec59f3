#include "analysis/eval_graph.h"
#include "scripted_engine.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

int Move(const char* coords) {
    const auto square = [](char file, char rank) {
        return 16 * (12 - (rank - '0')) + (file - 'a' + 3);
    };
    return square(coords[0], coords[1]) * 256 + square(coords[2], coords[3]);
}

TPvLine Line(int depth, const char* score, const char* pv) {
    TPvLine line;
    line.Depth = depth;
    line.Score = QString::fromUtf8(score);
    line.PvMoves = QString::fromUtf8(pv);
    return line;
}

// A game of the given moves from the start, at its last move.
TccPosition Game(std::initializer_list<const char*> moves) {
    TccPosition game;
    game.SetFen(TccPosition::kStartFen);
    for (const char* move : moves)
        EXPECT_TRUE(game.RecordMove(Move(move))) << move;
    return game;
}

} // namespace

TEST(EvalGraphTest, ScoreTextsBecomeRedSideValuesHeldToTheLimit) {
    struct TCase {
        const char* score;
        bool redToMove;
        std::optional<int> value;
    };
    const TCase cases[] = {
        {"35", true, 35},
        {"-18", false, -18},
        {"20?", true, 20},
        {"1500", true, 1000},
        {"-99999", true, -1000},
        {"mate 3", false, 1000},
        {"mate -3", true, -1000},
        {"mate 0", true, -1000},
        {"mate 0", false, 1000},
        {"mate -2?", true, -1000},
        {"", true, std::nullopt},
        {"mate x", true, std::nullopt},
        {"abc", true, std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TEvalGraph::ScoreValue(QString::fromUtf8(c.score), c.redToMove), c.value)
            << c.score << (c.redToMove ? " red" : " black");
}

TEST(EvalGraphTest, APlyTakesItsOwnAnalysisOrTheSearchThatLedToIt) {
    TEvalGraph graph;
    TccPosition game = Game({"h2e2"});
    graph.Follow(game);
    graph.SearchStarted();
    graph.AddLine(game, Line(8, "-40", "h9g7 h0g2 "));
    EXPECT_EQ(graph.ScoreAt(1), -40);
    EXPECT_EQ(graph.ScoreAt(0), std::nullopt);

    ASSERT_TRUE(game.RecordMove(Move("h9g7"))); // the move the search put first
    graph.Follow(game);
    EXPECT_EQ(graph.ScoreAt(2), -40);
    game.GoTo(1);
    ASSERT_TRUE(game.RecordMove(Move("b9c7"))); // another move: the search did not lead here
    graph.Follow(game);
    EXPECT_EQ(graph.ScoreAt(2), std::nullopt);
    EXPECT_EQ(graph.ScoreAt(1), -40) << "the position before the change keeps its score";
    graph.SearchStarted();
    graph.AddLine(game, Line(3, "15", "h0g2 "));
    EXPECT_EQ(graph.ScoreAt(2), 15) << "its own analysis";
    EXPECT_EQ(graph.PlyCount(), 3);
    EXPECT_EQ(graph.CurrentPly(), 2);
}

TEST(EvalGraphTest, WithinASearchTheDeepestExactLineCounts) {
    TEvalGraph graph;
    const TccPosition game = Game({});
    graph.SearchStarted();
    struct TStep {
        int depth;
        const char* score;
        int shown;
    };
    const TStep steps[] = {
        {5, "30", 30},   {6, "50?", 50}, // a bound of a deeper iteration
        {6, "45", 45},                   // its exact score
        {6, "-200", 45},                 // the second-best line of the same depth
        {4, "-300", 45},                 // shallower
        {7, "60?", 60},  {7, "70?", 60}, // a second bound at the same depth
    };
    for (const TStep& step : steps) {
        graph.AddLine(game, Line(step.depth, step.score, "h2e2 "));
        EXPECT_EQ(graph.ScoreAt(0), step.shown) << step.depth << " " << step.score;
    }
    graph.SearchStarted();
    graph.AddLine(game, Line(1, "-5", "b2e2 "));
    EXPECT_EQ(graph.ScoreAt(0), -5) << "a new search starts over";
}

TEST(EvalGraphTest, ScoresOfMovesNoLongerInTheGameAreDropped) {
    TEvalGraph graph;
    QSignalSpy changes(&graph, &TEvalGraph::Changed);
    TccPosition game = Game({});
    for (const char* move : {"h2e2", "h9g7", "h0g2", "i9h9"}) {
        graph.SearchStarted();
        graph.AddLine(game, Line(4, "10", move));
        ASSERT_TRUE(game.RecordMove(Move(move)));
    }
    graph.Follow(game);
    EXPECT_EQ(graph.PlyCount(), 5);
    for (int ply = 0; ply < 5; ++ply)
        EXPECT_EQ(graph.ScoreAt(ply), 10) << ply;

    ASSERT_TRUE(game.TakeBack());
    graph.Follow(game);
    EXPECT_EQ(graph.PlyCount(), 3);
    ASSERT_TRUE(game.RecordMove(Move("h0g2")));
    ASSERT_TRUE(game.RecordMove(Move("i9h9")));
    graph.Follow(game);
    EXPECT_EQ(graph.ScoreAt(2), 10);
    EXPECT_EQ(graph.ScoreAt(3), 10) << "ply 2's search led here again";
    EXPECT_EQ(graph.ScoreAt(4), std::nullopt) << "ply 3's search was taken back, not kept";

    changes.clear();
    graph.Follow(game);
    EXPECT_TRUE(changes.isEmpty()) << "nothing changed";
    const TccPosition other = [] {
        TccPosition game;
        game.SetFen("4k4/9/9/9/9/9/9/9/9/4K4 w");
        return game;
    }();
    graph.Follow(other);
    EXPECT_EQ(graph.PlyCount(), 1);
    EXPECT_EQ(graph.ScoreAt(0), std::nullopt) << "another start position is another game";
    EXPECT_EQ(changes.size(), 1);
}

TEST(EvalGraphTest, FollowsTheControllerFromRedsSide) {
    TScriptedGame t;
    TEvalGraph graph(t.game);
    t.Click("h2e2");
    t.game.actAiBlackExecute();
    ASSERT_EQ(t.wire.Take().last().left(3), QStringLiteral("go "));
    // Black to move: the engine's +40 is Black ahead.
    t.Engine("info depth 5 score 40 time 10 pv h9g7 h0g2");
    EXPECT_EQ(graph.ScoreAt(1), -40);
    t.Engine("bestmove h9g7");
    ASSERT_EQ(t.game.Position().LastIndex(), 2);
    EXPECT_EQ(graph.CurrentPly(), 2);
    EXPECT_EQ(graph.ScoreAt(2), -40);

    // A line about a predicted move is not about the game's position.
    Q_EMIT t.game.PvLineAdded(Line(9, "500", "h0g2 "), QString(), TThinkState::Pondering);
    EXPECT_EQ(graph.ScoreAt(2), -40);

    t.Click("h0g2");
    t.Engine("info depth 3 score -2000 pv i9h9");
    EXPECT_EQ(graph.ScoreAt(3), 1000) << "Red ahead, held to the limit";

    t.game.actFileNewExecute();
    EXPECT_EQ(graph.PlyCount(), 1);
    EXPECT_EQ(graph.ScoreAt(0), std::nullopt);
}
