#include "match/match_stats.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Reference figures worked out separately from the formulas in the README.
TEST(MatchStats, TrinomialEloErrorLosAndDraws) {
    const struct {
        TMatchScore score;
        double elo, error, los, draws;
    } cases[] = {
        {{60, 20, 20}, 147.1907, 66.0134, 0.9999961, 0.2},
        {{10, 30, 10}, 0.0, 61.5427, 0.5, 0.6},
        {{3, 0, 7}, -147.1907, 387.3904, 0.1029516, 0.0},
        {{0, 8, 0}, 0.0, 0.0, 0.5, 1.0}, // no spread: no error
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.score.Wins << "-" << c.score.Draws << "-" << c.score.Losses);
        const TEloEstimate elo = TrinomialElo(c.score);
        EXPECT_NEAR(elo.Elo, c.elo, 1e-3);
        EXPECT_NEAR(elo.Error, c.error, 1e-3);
        EXPECT_NEAR(LikelihoodOfSuperiority(c.score), c.los, 1e-6);
        EXPECT_DOUBLE_EQ(DrawRatio(c.score), c.draws);
    }
}

TEST(MatchStats, LogisticEloOfAScore) {
    EXPECT_NEAR(EloFromRatio(0.75), 400 * std::log10(3.0), 1e-9);
    EXPECT_NEAR(EloFromRatio(0.25), -400 * std::log10(3.0), 1e-9);
    EXPECT_DOUBLE_EQ(EloFromRatio(0.5), 0);
    EXPECT_TRUE(std::isinf(EloFromRatio(1)) && EloFromRatio(1) > 0);
    EXPECT_TRUE(std::isinf(EloFromRatio(0)) && EloFromRatio(0) < 0);
}

TEST(MatchStats, PentanomialPairsGiveTheirOwnError) {
    // 1 pair lost twice, 4 with half a point, 10 even, 8 with 1.5, 2 won twice.
    const TEloEstimate elo = PentanomialElo({1, 4, 10, 8, 2});
    EXPECT_NEAR(elo.Elo, 41.8941, 1e-3);
    EXPECT_NEAR(elo.Error, 66.4670, 1e-3);
    const TEloEstimate even = PentanomialElo({0, 0, 5, 0, 0});
    EXPECT_EQ(even.Elo, 0);
    EXPECT_EQ(even.Error, 0);
    EXPECT_EQ(PentanomialElo({}).Elo, 0);
}

TEST(MatchStats, WhollyWonMatchIsInfiniteAndShownSo) {
    const TEloEstimate won = TrinomialElo({4, 0, 0});
    EXPECT_TRUE(std::isinf(won.Elo) && won.Elo > 0);
    EXPECT_EQ(EloText(won), "+inf");
    EXPECT_EQ(EloText(TrinomialElo({0, 0, 3})), "-inf");
    EXPECT_EQ(EloText({147.19, 66.01}), "+147.2 +/- 66.0");
    EXPECT_EQ(EloText({-5, 1.26}), "-5.0 +/- 1.3");
}

TEST(MatchStats, SprtRatioAndDecision) {
    const TSprt test{0, 10, 0.05, 0.05};
    EXPECT_NEAR(test.LowerBound(), -2.944439, 1e-6);
    EXPECT_NEAR(test.UpperBound(), 2.944439, 1e-6);
    const struct {
        TMatchScore score;
        double llr;
        TSprtDecision decision;
    } cases[] = {
        {{60, 20, 20}, 1.733713, TSprtDecision::Continue},
        {{7, 0, 0}, 0, TSprtDecision::Continue}, // all alike: no spread, no evidence
        {{0, 0, 1}, 0, TSprtDecision::Continue},
        {{120, 40, 40}, 3.467427, TSprtDecision::AcceptH1},
        {{40, 40, 120}, -3.726165, TSprtDecision::AcceptH0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.score.Wins << "-" << c.score.Draws << "-" << c.score.Losses);
        const double llr = SprtLlr(test, c.score);
        EXPECT_NEAR(llr, c.llr, 1e-5);
        EXPECT_EQ(SprtDecide(test, llr), c.decision);
    }
    EXPECT_NEAR(SprtLlr({0, 5, 0.05, 0.05}, TMatchScore{30, 40, 30}), -0.017256, 1e-6);
    EXPECT_NEAR(SprtLlr(test, TPentanomial{1, 4, 10, 8, 2}), 0.336762, 1e-6);
    EXPECT_NEAR(SprtLlr({0, 100, 0.05, 0.05}, TMatchScore{4, 4, 0}), 3.226515, 1e-6);
}

} // namespace
