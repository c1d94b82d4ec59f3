#include "engine_test_support.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct CheckRun {
    int exitCode = -1;
    QString out;
    QString err;
};

CheckRun RunEngineCheck(const QStringList& args) {
    QProcess cli;
    cli.start(QStringLiteral(TESSALY_CLI), QStringList{"engine-check"} + args);
    CheckRun run;
    if (!cli.waitForFinished(60000))
        return run;
    run.exitCode = cli.exitCode();
    run.out = QString::fromUtf8(cli.readAllStandardOutput());
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

TEST(EngineCheck, PrintsDialectNameAndALegalBestMove) {
    const CheckRun run = RunEngineCheck({TestEnginePath()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("engine: Tessaly test engine\n")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("dialect: native\n")));
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("bestmove: (\\S+)\n")).match(run.out);
    ASSERT_TRUE(match.hasMatch()) << run.out.toStdString();
    EXPECT_TRUE(
        IsLegalAfter("fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1",
                     match.captured(1).toStdString()));
}

TEST(EngineCheck, ReportsAnEngineThatDoesNotStart) {
    const CheckRun run = RunEngineCheck({QStringLiteral("/nonexistent/engine")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("加载引擎失败!")));
}

TEST(EngineCheck, ForcedDialectThatTheEngineDoesNotSpeakFails) {
    // The test engine only reads "fen ..." positions: under the fairy dialect it finds no move.
    const CheckRun run = RunEngineCheck({TestEnginePath(), "--protocol", "fairy"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("dialect: fairy\n")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("Engine send invalidate move.((none))")));
}

TEST(EngineCheck, RejectsBadArguments) {
    EXPECT_EQ(RunEngineCheck({"--depth", "0"}).exitCode, 2);
    EXPECT_EQ(RunEngineCheck({"--protocol", "xboard"}).exitCode, 2);
}

} // namespace
