#include "analysis/pvlines.h"
#include "position/tcc_position.h"
#include "qt_printers.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

constexpr int Square(char file, char rank) {
    return 16 * (12 - (rank - '0')) + (file - 'a' + 3);
}

class PvLinesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(position.SetFen(std::string(TccPosition::kStartFen))); }

    TccPosition position;
    TPvLines pv{position};
};

TEST_F(PvLinesTest, PvLineWithScoreTimeAndMoves) {
    ASSERT_TRUE(pv.ParsePvLine(
        QStringLiteral("info depth 9 seldepth 14 score 35 time 1234 nodes 99999 pv h2e2 h9g7"),
        std::nullopt, true));
    EXPECT_EQ(pv.Line().Depth, 9);
    EXPECT_EQ(pv.Line().Score, QStringLiteral("35"));
    EXPECT_EQ(pv.Line().Time, QStringLiteral("1.23"));
    EXPECT_EQ(pv.Line().PvMoves, QStringLiteral("h2e2 h9g7 "));
    EXPECT_EQ(pv.Line().PvText, QStringLiteral("炮二平五 马８进７ "));
    EXPECT_EQ(pv.Fen().toStdString(), position.GetFen());
    EXPECT_EQ(position.LastIndex(), 0) << "the position itself is untouched";

    ASSERT_TRUE(
        pv.ParsePvLine(QStringLiteral("info depth 9 score 35 pv h2e2"), std::nullopt, false));
    EXPECT_EQ(pv.Line().Score, QStringLiteral("-35"));
}

TEST_F(PvLinesTest, ScoreForms) {
    const struct {
        const char* line;
        bool redToMove;
        const char* score;
    } cases[] = {
        {"info depth 12 score mate 3 pv h2e2", false, "mate -3"},
        {"info depth 12 score mate -2 pv h2e2", true, "mate -2"},
        {"info depth 5 score 20 lowerbound pv h2e2", true, "20?"},
        {"info depth 5 score 20 upperbound pv h2e2", false, "-20?"},
        // The lowest int has no opposite in int: held at the highest.
        {"info depth 3 score -2147483648 pv h2e2", false, "2147483647"},
        {"info depth 3 score -2147483648 pv h2e2", true, "-2147483648"},
        {"info depth 3 score mate -2147483648 pv h2e2", false, "mate 2147483647"},
        {"info depth 3 score 2147483647 pv h2e2", false, "-2147483647"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(pv.ParsePvLine(QString::fromUtf8(c.line), std::nullopt, c.redToMove)) << c.line;
        EXPECT_EQ(pv.Line().Score, QString::fromUtf8(c.score)) << c.line;
    }
}

TEST_F(PvLinesTest, LineNumberOfSeveralLines) {
    ASSERT_TRUE(pv.ParsePvLine(
        QStringLiteral("info depth 12 seldepth 16 multipv 3 score 14 nodes 5 pv h2e2"),
        std::nullopt, true));
    EXPECT_EQ(pv.Line().MultiPv, 3);
    EXPECT_EQ(pv.Line().Depth, 12);
    ASSERT_TRUE(pv.ParsePvLine(QStringLiteral("info depth 12 score 14 pv h2e2"), std::nullopt, true));
    EXPECT_EQ(pv.Line().MultiPv, 0) << "no number without several lines";
    EXPECT_FALSE(pv.ParsePvLine(QStringLiteral("info depth 12 multipv x score 14 pv h2e2"),
                                std::nullopt, true));
}

TEST_F(PvLinesTest, WhatIsNotAPvLine) {
    for (const char* line : {"info currmove h2e2 pv", "info depth 5 pv", "info  depth 5 pv h2e2",
                             "bestmove h2e2", "info depth x pv h2e2",
                             "info depth 5 score mate pv h2e2", "info depth 5 time 1.5 pv h2e2"})
        EXPECT_FALSE(pv.ParsePvLine(QString::fromUtf8(line), std::nullopt, true)) << line;
}

TEST_F(PvLinesTest, TrailingBlankAfterPvGivesAnEmptyLineOrThePonderMove) {
    ASSERT_TRUE(pv.ParsePvLine(QStringLiteral("info depth 5 pv "), std::nullopt, true));
    EXPECT_EQ(pv.Line().PvText, QString());
    EXPECT_EQ(pv.Line().PvMoves, QString());
    const TPonderMove ponder{Square('h', '2'), Square('e', '2')};
    ASSERT_TRUE(pv.ParsePvLine(QStringLiteral("info depth 5 pv "), ponder, false));
    EXPECT_EQ(pv.Line().PvText, QStringLiteral("炮二平五 "));
    EXPECT_EQ(pv.Line().PvMoves, QStringLiteral("h2e2 "));
}

TEST_F(PvLinesTest, PonderLinesStartWithThePredictedMove) {
    const TPonderMove ponder{Square('h', '2'), Square('e', '2')};
    ASSERT_TRUE(pv.ParsePvLine(QStringLiteral("info depth 8 score -10 time 5 pv h9g7 h0g2"), ponder,
                               false));
    EXPECT_EQ(pv.Line().PvMoves, QStringLiteral("h2e2 h9g7 h0g2 "));
    EXPECT_EQ(pv.Line().PvText, QStringLiteral("炮二平五 马８进７ 马二进三 "));
    EXPECT_EQ(pv.Line().Score, QStringLiteral("10"));
    EXPECT_EQ(pv.Line().Time, QStringLiteral("0.00"));
}

TEST_F(PvLinesTest, WordsThatAreNoMovesStopTheNamingButKeepTheCoordinates) {
    ASSERT_TRUE(
        pv.ParsePvLine(QStringLiteral("info depth 3 pv h2e2 zz99 h9g7"), std::nullopt, true));
    EXPECT_EQ(pv.Line().PvText, QStringLiteral("炮二平五 "));
    EXPECT_EQ(pv.Line().PvMoves, QStringLiteral("h2e2 zz99 h9g7 "));
    // A piece moved onto its own square is no move either.
    ASSERT_TRUE(pv.ParsePvLine(QStringLiteral("info depth 3 pv h2e2 h9h9 h9g7"), std::nullopt, true));
    EXPECT_EQ(pv.Line().PvText, QStringLiteral("炮二平五 "));
}

TEST(FormatSeconds, HundredthsCutNotRounded) {
    const struct {
        int ms;
        const char* text;
    } cases[] = {{999, "0.99"},     {1000, "1.00"},    {5, "0.00"},
                 {12345, "12.34"},  {3050, "3.05"},    {-1234, "-1.23"},
                 {-50, "-0.05"},    {-5, "0.00"},      {-3000, "-3.00"},
                 {INT_MIN, "-2147483.64"}, {INT_MAX, "2147483.64"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatSeconds(c.ms), QLatin1String(c.text)) << c.ms;
}

TEST_F(PvLinesTest, StatusLineTakesEachFigureFromTheNewestLine) {
    const QStringList chunk = {
        QStringLiteral("info depth 7 time 3050 score -20 nps 1000"),
        QStringLiteral("info currmovenumber 12 totalmovenumber 40 currmove h2e2"),
        QStringLiteral("info score 18 nps 1234567"),
    };
    EXPECT_EQ(pv.BuildStatusLine(chunk, std::nullopt, false),
              QStringLiteral("7 3.05 12/40 -18 炮二平五 1234K"));
    // A later chunk with only some figures keeps the others.
    EXPECT_EQ(pv.BuildStatusLine({QStringLiteral("info depth 8 nps 2000000")}, std::nullopt, false),
              QStringLiteral("8 3.05 12/40 -18 炮二平五 2000K"));
}

TEST_F(PvLinesTest, StatusLineNeedsDepthSevenAndACurrentMove) {
    EXPECT_EQ(pv.BuildStatusLine({QStringLiteral("info depth 6 currmove h2e2 time 10")},
                                 std::nullopt, true),
              QString());
    EXPECT_EQ(pv.BuildStatusLine({QStringLiteral("info depth 7")}, std::nullopt, true),
              QStringLiteral("7 0.01 0/0  炮二平五 0K"));
    pv.Reset();
    EXPECT_EQ(pv.BuildStatusLine({QStringLiteral("info depth 9")}, std::nullopt, true), QString())
        << "after a reset the current move is unknown";
}

TEST_F(PvLinesTest, StatusLineNamesTheCurrentMoveAfterThePonderMove) {
    const TPonderMove ponder{Square('h', '2'), Square('e', '2')};
    EXPECT_EQ(
        pv.BuildStatusLine({QStringLiteral("info depth 7 score 5 currmove h9g7")}, ponder, false),
        QStringLiteral("7 0.00 0/0 -5 马８进７ 0K"));
}

TEST_F(PvLinesTest, BrokenScoreSkipsTheRestOfThatLineOnly) {
    EXPECT_EQ(pv.BuildStatusLine({QStringLiteral("info depth 7 score 12 currmove h2e2"),
                                  QStringLiteral("info score mate x nps 5000")},
                                 std::nullopt, true),
              QStringLiteral("7 0.00 0/0 12 炮二平五 0K"));
}

} // namespace
