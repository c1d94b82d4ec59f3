#include "config/location_settings.h"
#include "game/adjudicator.h"
#include "position/board.h"
#include "qt_printers.h"
#include "scripted_engine.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct TScore {
    int Side;
    int Ply;
    int RedScore;
};

TGameVerdict Adjudicate(const TAdjudication& rules, const std::vector<TScore>& scores) {
    TAdjudicator adjudicator;
    adjudicator.SetRules(rules);
    TGameVerdict verdict;
    for (const TScore& s : scores) {
        EXPECT_FALSE(verdict.IsOver()) << "a score after the end, at ply " << s.Ply;
        verdict = adjudicator.AddScore(s.Side, s.Ply, s.RedScore);
    }
    return verdict;
}

TEST(Adjudicator, ResignAndDrawThresholds) {
    constexpr int R = tcc::kRed, B = tcc::kBlack;
    const TAdjudication resign{500, 2, 10, 0, 40};
    const TAdjudication draw{1000, 0, 10, 2, 3};
    const struct {
        const char* what;
        TAdjudication rules;
        std::vector<TScore> scores;
        TGameVerdict verdict;
    } cases[] = {
        {"Red hopeless for two of its moves", resign, {{R, 1, -600}, {B, 2, -700}, {R, 3, -500}},
         {TGameResult::BlackWins, TEndReason::Adjudicated}},
        {"Black hopeless, scores from Red's side", resign, {{B, 2, 800}, {R, 3, 900}, {B, 4, 501}},
         {TGameResult::RedWins, TEndReason::Adjudicated}},
        {"a better score in between starts the count again", resign,
         {{R, 1, -600}, {R, 3, -100}, {R, 5, -600}}, {}},
        {"resigning off", TAdjudication{}, {{R, 1, -30000}, {R, 3, -30000}, {R, 5, -30000}}, {}},
        {"level for two moves of each side from move 3", draw,
         {{R, 5, 5}, {B, 6, -10}, {R, 7, 0}, {B, 8, 3}},
         {TGameResult::Draw, TEndReason::Adjudicated}},
        {"level before move 3 does not count", draw,
         {{R, 3, 0}, {B, 4, 0}, {R, 5, 0}, {B, 6, 0}, {R, 7, 0}}, {}},
        {"one unlevel score starts the count again", draw,
         {{R, 5, 0}, {B, 6, 0}, {R, 7, 11}, {B, 8, 0}, {R, 9, 0}, {B, 10, 0}}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Adjudicate(c.rules, c.scores), c.verdict) << c.what;
}

TEST(Adjudicator, ReadsTheGridsScores) {
    const struct {
        const char* text;
        bool ok;
        int centipawns;
    } cases[] = {
        {"35", true, 35},         {"-18", true, -18},         {"20?", true, 20},
        {"mate 3", true, 30000},  {"mate -3", true, -30000},  {"", false, 0},
        {"mate", false, 0},       {"x", false, 0},
    };
    for (const auto& c : cases) {
        int centipawns = 0;
        EXPECT_EQ(ParseGridScore(QString::fromLatin1(c.text), centipawns), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(centipawns, c.centipawns) << c.text;
        }
    }
}

// In a demonstration the engine's hopeless scores end the game in place of its move.
TEST(Adjudicator, EndsADemonstration) {
    TScriptedGame t;
    t.game.SetAdjudication({500, 2, 10, 0, 40});
    t.game.SetDemo(true);
    t.Engine(QStringList{QStringLiteral("info depth 5 score -600 time 10 pv h2e2"),
                         QStringLiteral("bestmove h2e2")});
    t.Engine(QStringList{QStringLiteral("info depth 5 score 650 time 10 pv h9g7"),
                         QStringLiteral("bestmove h9g7")});
    ASSERT_EQ(t.game.Position().LastIndex(), 2);
    t.Engine(QStringList{QStringLiteral("info depth 5 score -700 time 10 pv h0g2"),
                         QStringLiteral("bestmove h0g2")});
    EXPECT_EQ(t.game.GameEnd(), (TGameVerdict{TGameResult::BlackWins, TEndReason::Adjudicated}));
    EXPECT_EQ(t.game.Position().LastIndex(), 2) << "the losing engine's move is not played";
    EXPECT_EQ(t.game.StatusText(), QStringLiteral("裁定红方负，黑胜"));
    EXPECT_EQ(t.game.ThinkState(), TThinkState::Idle);
}

TEST(Adjudicator, TheEngineTakesADrawWhenItStandsNoBetter) {
    const struct {
        const char* score; // as the grid shows it, from Red's side
        int engineSide;
        bool accepts;
    } cases[] = {
        {"10", tcc::kRed, true},      {"11", tcc::kRed, false},   {"-400", tcc::kRed, true},
        {"-10", tcc::kBlack, true},   {"-11", tcc::kBlack, false}, {"400", tcc::kBlack, true},
        {"mate 3", tcc::kRed, false}, {"mate 3", tcc::kBlack, true}, {"", tcc::kBlack, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EngineAcceptsDraw(QString::fromLatin1(c.score), c.engineSide, 10), c.accepts)
            << c.score << " for side " << c.engineSide;
}

// A rule turned off in the settings keeps its values there but counts no moves in the game.
TEST(Adjudicator, TakesTheRulesFromTheSettings) {
    TLocationSettings settings;
    EXPECT_EQ(AdjudicationFrom(settings), (TAdjudication{1000, 0, 10, 0, 40})) << "both off";
    settings.AdjudicateResign = true;
    settings.ResignScore = 700;
    settings.ResignMoves = 4;
    EXPECT_EQ(AdjudicationFrom(settings), (TAdjudication{700, 4, 10, 0, 40}));
    settings.AdjudicateResign = false;
    settings.AdjudicateDraw = true;
    settings.DrawScore = 25;
    settings.DrawMoves = 6;
    settings.DrawFromMove = 1;
    EXPECT_EQ(AdjudicationFrom(settings), (TAdjudication{700, 0, 25, 6, 1}));
}

// Level scores from the settings' first move on draw a demonstration after the moves of each side.
TEST(Adjudicator, DrawsADemonstrationWithTheSettingsRules) {
    TLocationSettings settings;
    settings.AdjudicateDraw = true;
    settings.DrawScore = 20;
    settings.DrawMoves = 1;
    settings.DrawFromMove = 1;
    TScriptedGame t;
    t.game.SetAdjudication(AdjudicationFrom(settings));
    t.game.SetDemo(true);
    t.Engine(QStringList{QStringLiteral("info depth 5 score 15 time 10 pv h2e2"),
                         QStringLiteral("bestmove h2e2")});
    ASSERT_FALSE(t.game.GameEnd().IsOver());
    t.Engine(QStringList{QStringLiteral("info depth 5 score 20 time 10 pv h9g7"),
                         QStringLiteral("bestmove h9g7")});
    EXPECT_EQ(t.game.GameEnd(), (TGameVerdict{TGameResult::Draw, TEndReason::Adjudicated}));
    EXPECT_EQ(t.game.Position().LastIndex(), 1);
    EXPECT_EQ(t.game.StatusText(), QStringLiteral("裁定和棋"));
}

} // namespace
