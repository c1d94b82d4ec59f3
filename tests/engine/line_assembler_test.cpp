#include "engine/line_assembler.h"

#include <gtest/gtest.h>

namespace {

struct AssemblerCase {
    const char* name;
    std::vector<QByteArray> reads;
    QList<QByteArray> lines; // all lines completed by the reads, in order
    QByteArray rest;         // text still waiting for its line end
};

class LineAssemblerTest : public testing::TestWithParam<AssemblerCase> {};

TEST_P(LineAssemblerTest, SplitsReadsIntoLines) {
    const AssemblerCase& c = GetParam();
    TLineAssembler assembler;
    QList<QByteArray> lines;
    for (const QByteArray& read : c.reads)
        lines.append(assembler.Feed(read));
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(assembler.Rest(), c.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineAssemblerTest,
    testing::Values(
        AssemblerCase{"LfAndCrLf", {"uciok\nreadyok\r\n"}, {"uciok", "readyok"}, ""},
        AssemblerCase{"CrLfSplitOverTwoReads", {"bestmove h2e2\r", "\ninfo"}, {"bestmove h2e2"},
                      "info"},
        AssemblerCase{"LoneCrStays", {"a\rb\n", "c\r", "d\n"}, {"a\rb", "c\rd"}, ""},
        AssemblerCase{"EmptyLinesKept", {"a\n\n\r\nb\n"}, {"a", "", "", "b"}, ""},
        AssemblerCase{"UnfinishedLineWaits", {"info de", "pth 3", " pv h2e2\n"},
                      {"info depth 3 pv h2e2"}, ""},
        AssemblerCase{"NoLineEndNoLine", {"readyo"}, {}, "readyo"},
        AssemblerCase{"LineEndAlone", {"uciok", "\n"}, {"uciok"}, ""}),
    [](const testing::TestParamInfo<AssemblerCase>& info) { return info.param.name; });

TEST(LineAssembler, CutsAnOverlongLineAndDropsItsTail) {
    TLineAssembler assembler(8);
    QList<QByteArray> lines = assembler.Feed("0123456789");
    lines.append(assembler.Feed("abcdef"));
    lines.append(assembler.Feed("xyz\nuciok\n"));
    EXPECT_EQ(lines, (QList<QByteArray>{"01234567", "uciok"}));
    EXPECT_TRUE(assembler.Rest().isEmpty());
}

TEST(LineAssembler, LineOfExactlyTheBoundIsWholeWithItsCrLf) {
    TLineAssembler assembler(8);
    EXPECT_EQ(assembler.Feed("01234567\r"), QList<QByteArray>{});
    EXPECT_EQ(assembler.Feed("\n"), QList<QByteArray>{"01234567"});
    EXPECT_EQ(assembler.Feed("01234567\r\nab\n"), (QList<QByteArray>{"01234567", "ab"}));
}

TEST(LineAssembler, DefaultBoundHoldsLongLinesBeyondTheOldBuffer) {
    TLineAssembler assembler;
    const QByteArray longLine(100000, 'x');
    EXPECT_EQ(assembler.Feed(longLine + "\n"), QList<QByteArray>{longLine});
}

TEST(LineAssembler, TakeRestReturnsTheUnfinishedLineOnce) {
    TLineAssembler assembler;
    assembler.Feed("a\nbestmove h2e2\r");
    EXPECT_EQ(assembler.TakeRest(), "bestmove h2e2");
    EXPECT_TRUE(assembler.TakeRest().isEmpty());
}

} // namespace
