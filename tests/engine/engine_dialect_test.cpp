#include "engine/engine_dialect.h"

#include <gtest/gtest.h>

namespace {

const QString kStart =
    QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR");

struct WireCase {
    TEngineProtocol protocol;
    QString contract;
    QStringList wire; // after the preamble, which another test covers
};

class DialectToEngineTest : public testing::TestWithParam<WireCase> {};

TEST_P(DialectToEngineTest, TranslatesContractLines) {
    const WireCase& c = GetParam();
    TEngineDialect dialect(c.protocol);
    dialect.ToEngine(QStringLiteral("isready")); // past the preamble
    EXPECT_EQ(dialect.ToEngine(c.contract), c.wire) << c.contract.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialectToEngineTest,
    testing::Values(WireCase{TEngineProtocol::Native,
                             "fen " + kStart + " w - - 0 1 moves h2e2",
                             {"fen " + kStart + " w - - 0 1 moves h2e2"}},
                    WireCase{TEngineProtocol::Native,
                             "go wtime 720000 winc 60 btime 720000 binc 60",
                             {"go wtime 720000 winc 60 btime 720000 binc 60"}},
                    WireCase{TEngineProtocol::Native, "score", {"score"}},
                    WireCase{TEngineProtocol::Uci,
                             "fen " + kStart + " w - - 0 1 moves h2e2 h9g7",
                             {"position fen " + kStart + " w - - 0 1 moves h2e2 h9g7"}},
                    WireCase{TEngineProtocol::Uci,
                             "go ponder wtime 296000 winc 2 btime 300000 binc 2",
                             {"go ponder wtime 296000 winc 2000 btime 300000 binc 2000"}},
                    WireCase{TEngineProtocol::Uci, "go depth 8", {"go depth 8"}},
                    WireCase{TEngineProtocol::Uci, "go infinite", {"go infinite"}},
                    WireCase{TEngineProtocol::Uci, "score", {"eval"}},
                    WireCase{TEngineProtocol::Uci, "stop", {"stop"}},
                    WireCase{TEngineProtocol::Fairy,
                             "fen " + kStart + " r - - 0 1 moves b0c2 h9g7 b9c7",
                             {"position fen " + kStart + " w - - 0 1 moves b1c3 h10g8 b10c8"}},
                    WireCase{TEngineProtocol::Fairy,
                             "fen 4k4/9/9/9/9/9/9/9/9/4K4 b - - 0 5",
                             {"position fen 4k4/9/9/9/9/9/9/9/9/4K4 b - - 0 5"}},
                    WireCase{TEngineProtocol::Fairy,
                             "go movetime 3000 searchmoves a0a1 i9i8",
                             {"go movetime 3000 searchmoves a1a2 i10i9"}},
                    WireCase{TEngineProtocol::Fairy,
                             "go wtime 1000 winc 1 btime 1000 binc 0",
                             {"go wtime 1000 winc 1000 btime 1000 binc 0"}},
                    // Increments too large for milliseconds are held at the limit, never wrap.
                    WireCase{TEngineProtocol::Uci,
                             "go winc 9223372036854775807 binc -9223372036854775808",
                             {"go winc 9223372036854775000 binc -9223372036854775000"}},
                    WireCase{TEngineProtocol::Uci,
                             "go winc 9223372036854775 binc 99999999999999999999",
                             {"go winc 9223372036854775000 binc 99999999999999999999"}}));

struct ReadCase {
    TEngineProtocol protocol;
    QString engine;
    QString contract;
};

class DialectFromEngineTest : public testing::TestWithParam<ReadCase> {};

TEST_P(DialectFromEngineTest, TranslatesEngineLines) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(TEngineDialect(c.protocol).FromEngine(c.engine), c.contract);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialectFromEngineTest,
    testing::Values(
        ReadCase{TEngineProtocol::Fairy, "bestmove b10c8 ponder h1g3", "bestmove b9c7 ponder h0g2"},
        ReadCase{TEngineProtocol::Fairy, "bestmove h3e3", "bestmove h2e2"},
        ReadCase{TEngineProtocol::Fairy, "bestmove (none)", "bestmove (none)"},
        ReadCase{TEngineProtocol::Fairy,
                 "info depth 5 seldepth 5 multipv 1 score cp 146 nodes 939 time 10 pv h1g3 e8c8 "
                 "b10c8",
                 "info depth 5 seldepth 5 multipv 1 score 146 nodes 939 time 10 pv h0g2 e7c7 b9c7"},
        ReadCase{TEngineProtocol::Fairy, "info depth 9 currmove a10a9 currmovenumber 3",
                 "info depth 9 currmove a9a8 currmovenumber 3"},
        ReadCase{TEngineProtocol::Fairy, "info depth 12 score mate -3 pv a1a2",
                 "info depth 12 score mate -3 pv a0a1"},
        ReadCase{TEngineProtocol::Uci, "info depth 7 score cp -18 pv h2e2 h9g7",
                 "info depth 7 score -18 pv h2e2 h9g7"},
        ReadCase{TEngineProtocol::Uci, "bestmove h2e2 ponder h9g7", "bestmove h2e2 ponder h9g7"},
        ReadCase{TEngineProtocol::Native, "info depth 3 score cp 20 lowerbound pv h2e2",
                 "info depth 3 score 20 lowerbound pv h2e2"},
        ReadCase{TEngineProtocol::Native, "bestmove h2e2", "bestmove h2e2"},
        ReadCase{TEngineProtocol::Fairy, "id name Fairy-Stockfish 11.1",
                 "id name Fairy-Stockfish 11.1"},
        ReadCase{TEngineProtocol::Fairy, "Total evaluation: 1.42 (white side)",
                 "Total evaluation: 1.42 (white side)"}));

TEST(EngineDialect, FairyChoosesTheVariantBeforeAnythingButUci) {
    TEngineDialect dialect(TEngineProtocol::Fairy);
    EXPECT_EQ(dialect.ToEngine(QStringLiteral("uci")), QStringList{"uci"});
    EXPECT_EQ(dialect.ToEngine(QStringLiteral("setoption name Ponder value false")),
              (QStringList{"setoption name UCI_Variant value xiangqi",
                           "setoption name Ponder value false"}));
    EXPECT_EQ(dialect.ToEngine(QStringLiteral("isready")), QStringList{"isready"});

    TEngineDialect direct(TEngineProtocol::Fairy); // first command a search: still first
    EXPECT_EQ(direct.ToEngine("fen " + kStart + " w - - 0 1").first(),
              "setoption name UCI_Variant value xiangqi");
    EXPECT_EQ(TEngineDialect(TEngineProtocol::Uci).ToEngine(QStringLiteral("isready")),
              QStringList{"isready"});
}

TEST(EngineDialect, MoveTokensRoundTripInFairy) {
    const TEngineDialect dialect(TEngineProtocol::Fairy);
    for (const char* move : {"a0a1", "b9c7", "i9i0", "e0e1", "h2e2"})
        EXPECT_EQ(dialect.MoveFromEngine(dialect.MoveToEngine(move)), move);
    EXPECT_EQ(dialect.MoveToEngine("b9c7"), "b10c8");
    EXPECT_EQ(dialect.MoveFromEngine("a0a1"), "a0a1") << "rank 0 does not exist in fairy";
    EXPECT_EQ(dialect.MoveFromEngine("j1j2"), "j1j2");
}

struct DetectCase {
    const char* name;
    QStringList answer;
    TEngineProtocol protocol;
};

class DialectDetectTest : public testing::TestWithParam<DetectCase> {};

TEST_P(DialectDetectTest, DecidesFromTheAnswerToUci) {
    EXPECT_EQ(TEngineDialect::Detect(GetParam().answer), GetParam().protocol);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialectDetectTest,
    testing::Values(
        DetectCase{"Fairy",
                   {"id name Fairy-Stockfish 11.1 LB 64",
                    "option name UCI_Variant type combo default chess var chess var janggi var "
                    "xiangqi",
                    "uciok"},
                   TEngineProtocol::Fairy},
        DetectCase{"VariantsWithoutXiangqi",
                   {"id name Some Chess",
                    "option name UCI_Variant type combo default chess var "
                    "chess var minixiangqi",
                    "uciok"},
                   TEngineProtocol::Native},
        DetectCase{"Pikafish",
                   {"id name Pikafish 2023-06-11", "id author x", "uciok"},
                   TEngineProtocol::Uci},
        DetectCase{"Contract", {"id name Test Engine", "uciok"}, TEngineProtocol::Native},
        DetectCase{"PikafishOnlyInAnotherLine",
                   {"id author pikafish fan", "uciok"},
                   TEngineProtocol::Native}),
    [](const testing::TestParamInfo<DetectCase>& info) { return info.param.name; });

} // namespace
