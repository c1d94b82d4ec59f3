#include "match/match_stats.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Two-sided 95% quantile of the normal distribution.
constexpr double kZ95 = 1.959963984540054;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The Elo difference of a mean score and the half-width of the Elo interval its standard error
// gives: the interval is taken on the score and mapped through the logistic curve, so it is not
// symmetric around the estimate; half its width is what is shown.
TEloEstimate Estimate(double mean, double standardError) {
    if (mean <= 0 || mean >= 1)
        return {mean <= 0 ? -kInfinity : kInfinity, kInfinity};
    const double low = EloFromRatio(mean - kZ95 * standardError);
    const double high = EloFromRatio(mean + kZ95 * standardError);
    return {EloFromRatio(mean), (high - low) / 2};
}

} // namespace

double TMatchScore::Ratio() const {
    const int games = Games();
    return games == 0 ? 0.5 : (Wins + 0.5 * Draws) / games;
}

double EloFromRatio(double ratio) {
    if (ratio <= 0)
        return -kInfinity;
    if (ratio >= 1)
        return kInfinity;
    return -400.0 * std::log10(1.0 / ratio - 1.0);
}

TEloEstimate TrinomialElo(const TMatchScore& score) {
    const int games = score.Games();
    if (games == 0)
        return {};
    const double mean = score.Ratio();
    const double variance = (score.Wins * std::pow(1 - mean, 2) +
                             score.Draws * std::pow(0.5 - mean, 2) + score.Losses * mean * mean) /
                            games;
    return Estimate(mean, std::sqrt(variance / games));
}

TEloEstimate PentanomialElo(const TPentanomial& pairs) {
    int count = 0;
    double sum = 0;
    for (int i = 0; i < 5; ++i) {
        count += pairs[size_t(i)];
        sum += pairs[size_t(i)] * (i / 4.0);
    }
    if (count == 0)
        return {};
    const double mean = sum / count;
    double variance = 0;
    for (int i = 0; i < 5; ++i)
        variance += pairs[size_t(i)] * std::pow(i / 4.0 - mean, 2);
    variance /= count;
    return Estimate(mean, std::sqrt(variance / count));
}

double LikelihoodOfSuperiority(const TMatchScore& score) {
    const int decisive = score.Wins + score.Losses;
    if (decisive == 0)
        return 0.5;
    return 0.5 * (1 + std::erf((score.Wins - score.Losses) / std::sqrt(2.0 * decisive)));
}

double DrawRatio(const TMatchScore& score) {
    const int games = score.Games();
    return games == 0 ? 0 : double(score.Draws) / games;
}

std::string EloText(const TEloEstimate& estimate) {
    if (std::isinf(estimate.Elo))
        return estimate.Elo > 0 ? "+inf" : "-inf";
    char text[64];
    std::snprintf(text, sizeof text, "%+.1f +/- %.1f", estimate.Elo, estimate.Error);
    return text;
}
