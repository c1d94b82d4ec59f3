#include "analysis/analysis_record.h"
#include "analysis/eval_comment.h"
#include "analysis/game_analysis.h"
#include "analysis/search_info.h"
#include "position/notation.h"
#include "position/tcc_position.h"
#include "records/move_tree.h"

#include <gtest/gtest.h>

namespace {

int Move(const char* coord) {
    return CoordToMove(coord);
}

// A short opening: 1. 炮二平五 马８进７ 2. 马二进三 车９平８ 3. 车一平二.
TccPosition Opening() {
    TccPosition game;
    game.SetFen(TccPosition::kStartFen);
    for (const char* move : {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0"})
        EXPECT_TRUE(game.RecordMove(Move(move))) << move;
    return game;
}

TPositionEval Eval(int cp, int depth, std::vector<int> pv = {}) {
    TPositionEval eval;
    eval.Done = true;
    eval.Score = {false, cp};
    eval.Depth = depth;
    eval.Pv = std::move(pv);
    return eval;
}

} // namespace

TEST(GameAnalysis, GameOfHistoryAndRanges) {
    const TAnalysisGame game = GameOfHistory(Opening());
    ASSERT_EQ(game.MoveCount(), 5);
    ASSERT_EQ(game.PositionTexts.size(), 6u);
    EXPECT_EQ(game.Moves[0], Move("h2e2"));
    EXPECT_EQ(game.Texts[0], "炮二平五");
    EXPECT_EQ(game.Sides, (std::vector<int>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(game.PositionTexts[0].rfind("fen rnbakabnr/", 0), 0u);
    EXPECT_NE(game.PositionTexts[2].find("moves h2e2 h9g7"), std::string::npos);
    EXPECT_FALSE(game.Ended[5]);

    struct Case {
        TAnalysisRange range;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {{}, {0, 1, 2, 3, 4, 5}},       {{4, -1}, {3, 4, 5}}, {{1, tcc::kBlack}, {1, 2, 3, 4}},
        {{3, tcc::kRed}, {2, 3, 4, 5}}, {{6, -1}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionsOfRange(game, c.range), c.positions)
            << c.range.FromMove << " " << c.range.Side;

    EXPECT_TRUE(NeedsAnalysis({}, 0));
    EXPECT_FALSE(NeedsAnalysis(Eval(0, 10), 10));
    EXPECT_TRUE(NeedsAnalysis(Eval(0, 9), 10));
    EXPECT_FALSE(NeedsAnalysis(Eval(0, 3), 0)); // by time: any verdict will do
}

TEST(GameAnalysis, AMateOnTheBoardIsAnEndedPosition) {
    TccPosition game;
    // Two rooks mate on the back rank: Black to move has no legal move.
    ASSERT_TRUE(game.SetFen("3Rk4/3R5/9/9/9/9/9/9/9/5K3 b"));
    const TAnalysisGame analysed = GameOfHistory(game);
    EXPECT_TRUE(analysed.Ended[0]);
    EXPECT_EQ(EndedPositionEval().Score, (TEvalScore{true, 0}));
}

TEST(GameAnalysis, JudgesMovesFromBothSidesViews) {
    const TAnalysisGame game = GameOfHistory(Opening());
    // Scores from the side to move: Red even, Black's 马８进７ fine, Red's 马二进三 drops to
    // -3.00 for Red (Black to move sees +3.00), Black's 车９平８ gives it back and more.
    std::vector<TPositionEval> evals = {
        Eval(20, 10, {Move("h2e2")}),
        Eval(-20, 10, {Move("h9g7")}),
        Eval(-30, 10, {Move("b0c2"), Move("b9c7")}),
        Eval(300, 10, {Move("g6g5")}),
        Eval(250, 10, {Move("i0h0")}),
        {},
    };
    evals[0].HasSecond = true;
    evals[0].Second = {false, -400};
    const TGameJudgement j = JudgeGame(game, evals);
    ASSERT_EQ(j.Moves.size(), 5u);

    EXPECT_TRUE(j.Moves[0].Judged);
    EXPECT_EQ(j.Moves[0].RedBefore, (TEvalScore{false, 20}));
    EXPECT_EQ(j.Moves[0].RedAfter, (TEvalScore{false, 20}));
    EXPECT_EQ(j.Moves[0].Class, TMoveClass::Good);
    EXPECT_TRUE(j.Moves[0].OnlyMove); // the best, and the second best lost much

    EXPECT_EQ(j.Moves[1].Class, TMoveClass::Good);
    EXPECT_FALSE(j.Moves[1].OnlyMove); // no second line known

    const TMoveJudgement& slip = j.Moves[2];
    EXPECT_EQ(slip.Mover, tcc::kRed);
    EXPECT_EQ(slip.RedBefore, (TEvalScore{false, -30}));
    EXPECT_EQ(slip.RedAfter, (TEvalScore{false, -300}));
    EXPECT_EQ(slip.Class, TMoveClass::Mistake);
    EXPECT_EQ(slip.BestMove, Move("b0c2"));
    EXPECT_EQ(slip.BetterLine, (std::vector<int>{Move("b0c2"), Move("b9c7")}));

    const TMoveJudgement& back = j.Moves[3];
    EXPECT_EQ(back.Mover, tcc::kBlack);
    EXPECT_EQ(back.RedAfter, (TEvalScore{false, 250}));
    EXPECT_EQ(back.Class, TMoveClass::Blunder);
    EXPECT_EQ(back.BetterLine, (std::vector<int>{Move("g6g5")}));

    EXPECT_FALSE(j.Moves[4].Judged); // the last position was not analysed

    EXPECT_EQ(j.Sides[0].Moves, 2);
    EXPECT_EQ(j.Sides[0].Mistakes, 1);
    EXPECT_EQ(j.Sides[0].OnlyMoves, 1);
    EXPECT_EQ(j.Sides[1].Moves, 2);
    EXPECT_EQ(j.Sides[1].Blunders, 1);
    EXPECT_NEAR(j.Sides[0].Accuracy, (100.0 + MoveAccuracy(slip.Loss)) / 2, 1e-9);
    EXPECT_GT(j.Sides[0].Accuracy, j.Sides[1].Accuracy);

    // A mistake that was the engine's own choice gets no better line; a range judges its moves.
    evals[2].Pv = {Move("h0g2")};
    const TGameJudgement red = JudgeGame(game, evals, {1, tcc::kRed});
    EXPECT_TRUE(red.Moves[2].BetterLine.empty());
    EXPECT_FALSE(red.Moves[3].Judged);
    EXPECT_EQ(red.Sides[1].Moves, 0);
    EXPECT_EQ(red.Sides[1].Accuracy, 0);
}

TEST(SearchInfo, KeepsTheLatestExactScoreOfEachLine) {
    struct Case {
        std::vector<QString> lines;
        bool done;
        TEvalScore score;
        int depth;
        std::vector<int> pv;
        bool hasSecond;
        TEvalScore second;
    };
    const Case cases[] = {
        {{"info depth 1 score 0 time 0 pv h2e2", "info depth 5 score 35 nodes 100 pv h2e2 h9g7"},
         true,
         {false, 35},
         5,
         {Move("h2e2"), Move("h9g7")},
         false,
         {}},
        {{"info depth 7 multipv 1 score 40 pv b0c2", "info depth 7 multipv 2 score -80 pv h0g2",
          "info depth 8 multipv 1 score 42 lowerbound pv h2e2"},
         true,
         {false, 40},
         7,
         {Move("b0c2")},
         true,
         {false, -80}},
        {{"info depth 12 score mate -3 pv e0e1"}, true, {true, -3}, 12, {Move("e0e1")}, false, {}},
        {{"info string score 50", "info depth x score 10", "info nps 1000"},
         false,
         {},
         0,
         {},
         false,
         {}},
        // A second line from a much earlier depth is forgotten.
        {{"info depth 2 multipv 2 score 5 pv a0a1", "info depth 9 multipv 1 score 7 pv a0a1"},
         true,
         {false, 7},
         9,
         {Move("a0a1")},
         false,
         {}},
    };
    for (const Case& c : cases) {
        TSearchInfo info;
        for (const QString& line : c.lines)
            info.Read(line);
        const TPositionEval eval = info.Result();
        EXPECT_EQ(eval.Done, c.done) << c.lines.front().toStdString();
        if (!c.done)
            continue;
        EXPECT_EQ(eval.Score, c.score) << c.lines.front().toStdString();
        EXPECT_EQ(eval.Depth, c.depth) << c.lines.front().toStdString();
        EXPECT_EQ(eval.Pv, c.pv) << c.lines.front().toStdString();
        EXPECT_EQ(eval.HasSecond, c.hasSecond) << c.lines.front().toStdString();
        if (c.hasSecond) {
            EXPECT_EQ(eval.Second, c.second);
        }
    }
}

TEST(AnalysisRecord, AnnotatesAndReadsBack) {
    const TccPosition game = Opening();
    const TAnalysisGame analysed = GameOfHistory(game);
    std::vector<TPositionEval> evals = {
        Eval(20, 10, {Move("h2e2")}),
        Eval(-20, 10, {Move("h9g7")}),
        Eval(-30, 10, {Move("b0c2"), Move("b9c7"), Move("a0a9")}), // the last move is illegal
        Eval(300, 10, {Move("g6g5")}),
        Eval(250, 10, {Move("i0h0")}),
        Eval(15, 11),
    };
    TMoveTree tree = MainLineTree(game);
    TMoveNode* third = tree.Root()->MainChild()->MainChild()->MainChild();
    third->Comment = "马走正";
    third->Nags = {1, 6}; // a reader's "!" stays, an earlier class glyph goes
    const TGameJudgement judgement = JudgeGame(analysed, evals);
    AnnotateTree(tree, game, analysed, evals, judgement);

    EXPECT_EQ(tree.Root()->Comment, "[%eval +0.20/10]");
    EXPECT_EQ(tree.Root()->MainChild()->Comment, "[%eval +0.20/10]"); // Black -0.20 is Red +0.20
    EXPECT_EQ(third->Comment, "[%eval -3.00/10] 马走正");
    EXPECT_EQ(third->Nags, (std::vector<uint8_t>{1, 2}));
    // The better line stands beside the mistake, legal moves only, its score on its first move.
    TMoveNode* parent = third->Parent;
    ASSERT_EQ(parent->Children.size(), 2u);
    const TMoveNode* better = parent->Children[1].get();
    EXPECT_EQ(better->Move, Move("b0c2"));
    EXPECT_EQ(better->Text, "马八进七");
    EXPECT_EQ(better->Comment, "[%eval -0.30/10]");
    ASSERT_EQ(better->Children.size(), 1u);
    EXPECT_EQ(better->MainChild()->Text, "马２进３");
    EXPECT_TRUE(better->MainChild()->Children.empty());
    EXPECT_EQ(third->MainChild()->Nags, (std::vector<uint8_t>{4}));

    // Annotating again changes nothing.
    TMoveTree again = tree.Clone();
    AnnotateTree(again, game, analysed, evals, judgement);
    EXPECT_TRUE(SameTree(*again.Root(), *tree.Root()));

    // Read back: the same scores and depths, from the side to move's view.
    const std::vector<TPositionEval> read = ReadTreeEvals(tree, analysed);
    ASSERT_EQ(read.size(), evals.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_TRUE(read[i].Done) << i;
        EXPECT_EQ(read[i].Score, evals[i].Score) << i;
        EXPECT_EQ(read[i].Depth, evals[i].Depth) << i;
    }
    const TGameJudgement rejudged = JudgeGame(analysed, read);
    for (size_t i = 0; i < judgement.Moves.size(); ++i)
        EXPECT_EQ(rejudged.Moves[i].Class, judgement.Moves[i].Class) << i;
    // A tree whose main line left the game's is read only as far as they agree.
    tree.ReplaceContinuation(third, Move("b0c2"), "马八进七");
    EXPECT_FALSE(ReadTreeEvals(tree, analysed)[4].Done);
    EXPECT_TRUE(ReadTreeEvals(tree, analysed)[3].Done);
}
