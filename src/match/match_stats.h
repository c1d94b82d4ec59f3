#pragma once

#include <array>
#include <string>

// The outcome of a match seen from the first engine: its wins, draws and losses.
struct TMatchScore {
    int Wins = 0;
    int Draws = 0;
    int Losses = 0;

    int Games() const { return Wins + Draws + Losses; }
    // Points per game, from 0 to 1; 0.5 with no games.
    double Ratio() const;
};

// Pairs of games played from the same opening with colours swapped, by the first engine's points
// in the pair: 0, 0.5, 1, 1.5 and 2.
using TPentanomial = std::array<int, 5>;

// An Elo difference with the half-width of its 95% interval. Infinite when the score is 0 or 1;
// the error is then infinite too.
struct TEloEstimate {
    double Elo = 0;
    double Error = 0;
};

// The logistic Elo difference that gives the expected score `ratio`: -400 log10(1/ratio - 1).
double EloFromRatio(double ratio);
// The Elo difference with its error from the trinomial variance of single games.
TEloEstimate TrinomialElo(const TMatchScore& score);
// The same from the pentanomial variance of game pairs, which leaves out what the opening shares
// between the two games of a pair.
TEloEstimate PentanomialElo(const TPentanomial& pairs);
// Likelihood of superiority: the chance that the first engine is the stronger, from wins and
// losses alone, 0.5 (1 + erf((W - L) / sqrt(2 (W + L)))); 0.5 without decisive games.
double LikelihoodOfSuperiority(const TMatchScore& score);
// Draws per game, from 0 to 1; 0 with no games.
double DrawRatio(const TMatchScore& score);

// A sequential probability ratio test of H0 "the first engine is elo0 stronger" against H1
// "elo1 stronger", with the chances alpha (H1 taken when H0 holds) and beta (the reverse).
struct TSprt {
    double Elo0 = 0;
    double Elo1 = 5;
    double Alpha = 0.05;
    double Beta = 0.05;

    double LowerBound() const; // log(beta / (1 - alpha)): H0 taken at or below it
    double UpperBound() const; // log((1 - beta) / alpha): H1 taken at or above it
};

enum class TSprtDecision { Continue, AcceptH0, AcceptH1 };

// The log-likelihood ratio of the normal approximation with logistic Elo:
// N (s1 - s0) (2 s - s0 - s1) / (2 var), s0 and s1 the scores elo0 and elo1 give, s and var the
// mean and variance of single games (trinomial) or of game pairs (pentanomial, N the pairs).
// 0 while every game (or pair) ended alike, since the spread is then not known.
double SprtLlr(const TSprt& test, const TMatchScore& score);
double SprtLlr(const TSprt& test, const TPentanomial& pairs);
TSprtDecision SprtDecide(const TSprt& test, double llr);

// "+123.4 +/- 56.7", "+inf" or "-inf" as the table shows an estimate.
std::string EloText(const TEloEstimate& estimate);
