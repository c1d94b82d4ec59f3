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

double TSprt::LowerBound() const {
    return std::log(Beta / (1 - Alpha));
}

double TSprt::UpperBound() const {
    return std::log((1 - Beta) / Alpha);
}

namespace {

double ExpectedScore(double elo) {
    return 1 / (1 + std::pow(10.0, -elo / 400));
}

// The ratio from outcome counts worth `points` per game each.
template <size_t Size>
double Llr(const TSprt& test, const std::array<double, Size>& counts,
           const std::array<double, Size>& points) {
    double count = 0, sum = 0;
    for (size_t i = 0; i < Size; ++i) {
        count += counts[i];
        sum += counts[i] * points[i];
    }
    const double mean = sum / count;
    double variance = 0;
    for (size_t i = 0; i < Size; ++i)
        variance += counts[i] * std::pow(points[i] - mean, 2);
    variance /= count;
    // Outcomes all alike tell nothing of the spread yet: no evidence either way.
    if (variance == 0)
        return 0;
    const double s0 = ExpectedScore(test.Elo0), s1 = ExpectedScore(test.Elo1);
    return count * (s1 - s0) * (2 * mean - s0 - s1) / (2 * variance);
}

} // namespace

double SprtLlr(const TSprt& test, const TMatchScore& score) {
    if (score.Games() == 0)
        return 0;
    return Llr<3>(test, {double(score.Wins), double(score.Draws), double(score.Losses)},
                  {1, 0.5, 0});
}

double SprtLlr(const TSprt& test, const TPentanomial& pairs) {
    std::array<double, 5> counts{};
    double total = 0;
    for (size_t i = 0; i < 5; ++i)
        total += counts[i] = pairs[i];
    if (total == 0)
        return 0;
    return Llr<5>(test, counts, {0, 0.25, 0.5, 0.75, 1});
}

TSprtDecision SprtDecide(const TSprt& test, double llr) {
    if (llr >= test.UpperBound())
        return TSprtDecision::AcceptH1;
    if (llr <= test.LowerBound())
        return TSprtDecision::AcceptH0;
    return TSprtDecision::Continue;
}

std::string EloText(const TEloEstimate& estimate) {
    if (std::isinf(estimate.Elo))
        return estimate.Elo > 0 ? "+inf" : "-inf";
    char text[64];
    // Adding 0 turns a negative zero into a plain one.
    std::snprintf(text, sizeof text, "%+.1f +/- %.1f", estimate.Elo + 0.0, estimate.Error);
    return text;
}
