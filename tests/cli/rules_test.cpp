#include "cli_run.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

const char* const kCheckingRook = "4k4/R8/9/9/9/9/9/9/9/3K5 w";

// The position as one argument, then the moves and options.
TCliRun RunRules(const char* fen, const char* rest = "") {
    QStringList args = QString::fromLatin1(rest).split(u' ', Qt::SkipEmptyParts);
    if (*fen)
        args.prepend(QString::fromLatin1(fen));
    return RunCli(QStringLiteral("rules"), args, 30000);
}

TEST(CliRules, PrintsTheResultAndTheReason) {
    const struct {
        const char* fen;
        const char* rest;
        const char* line;
    } cases[] = {
        {"startpos", "", "*\tnone"},
        {"startpos", "h2e2 h9g7", "*\tnone"},
        {kCheckingRook, "a8a9 e9e8 a9a8 e8e9 a8a9 e9e8 a9a8 e8e9", "0-1\tperpetual-check"},
        {kCheckingRook, "a8a9 e9e8 a9a8 e8e9 a8a9 e9e8 a9a8", "*\tnone"},
        {"R3k4/1R7/9/9/9/9/9/9/9/3K5 b - - 0 1", "", "1-0\tmate"},
        {"3ak4/4a4/4b4/9/9/9/9/4B4/4A4/3AK4 w", "", "1/2-1/2\tmaterial"},
        {kCheckingRook, "a8b8 e9f9 --move-limit 1", "1/2-1/2\tmove-limit"},
        {kCheckingRook, "--move-limit off a8b8 e9f9", "*\tnone"},
    };
    for (const auto& c : cases) {
        const TCliRun run = RunRules(c.fen, c.rest);
        EXPECT_EQ(run.ExitCode, 0) << c.fen << " " << c.rest;
        EXPECT_EQ(run.Lines, QStringList{QString::fromLatin1(c.line)}) << c.fen << " " << c.rest;
    }
}

TEST(CliRules, RefusesWhatItCannotJudge) {
    const struct {
        const char* fen;
        const char* rest;
    } cases[] = {
        {"", ""},
        {"not-a-fen", ""},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w", ""}, // the kings face each other
        {"startpos", "h2h8"},
        {"startpos", "h2e2 zz"},
        {"startpos", "h2e2 h2e2"},
        {"startpos", "--move-limit"},
        {"startpos", "--move-limit 0"},
    };
    for (const auto& c : cases) {
        const TCliRun run = RunRules(c.fen, c.rest);
        EXPECT_EQ(run.ExitCode, 2) << c.fen << " " << c.rest;
        EXPECT_TRUE(run.Lines.isEmpty()) << c.fen << " " << c.rest;
    }
}

} // namespace
