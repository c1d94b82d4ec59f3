#include "cli_run.h"
#include "position/game_rules.h"
#include "position/notation.h"
#include "position/tcc_position.h"
#include "qt_printers.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

TCliRun RunDemo(const QStringList& args) {
    return RunCli(QStringLiteral("demo"), args, 240000);
}

QString FairyStockfish() {
    return QStandardPaths::findExecutable(
        QStringLiteral("fairy-stockfish"),
        {QStringLiteral("/usr/games"), QStringLiteral("/usr/bin")});
}

// Replays the printed moves on our own board: each must be legal, in order, with its text.
void ExpectLegalGame(const QStringList& lines, TccPosition& position) {
    const QRegularExpression moveLine(QStringLiteral("^\\s*(\\d+)  ([a-i]\\d[a-i]\\d)  (\\S{4})"));
    int ply = 0;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = moveLine.match(line);
        if (!match.hasMatch())
            continue;
        ++ply;
        ASSERT_EQ(match.captured(1).toInt(), ply) << line.toStdString();
        const int move = CoordToMove(match.captured(2).toStdString());
        const std::string text = position.GetChineseMoveText(move);
        ASSERT_TRUE(position.RecordMove(move)) << "illegal: " << line.toStdString();
        EXPECT_EQ(QString::fromStdString(text), match.captured(3));
    }
    EXPECT_GT(ply, 0);
}

TEST(CliDemo, PlaysAWholeGameWithTheRealEngineToAnEndByTheRules) {
    const QString engine = FairyStockfish();
    if (engine.isEmpty())
        GTEST_FAIL() << "fairy-stockfish is not installed (scripts/setup.sh installs it)";
    const TCliRun run =
        RunDemo({QStringLiteral("--engine"), engine, QStringLiteral("--depth"), QStringLiteral("2"),
                 QStringLiteral("--max-plies"), QStringLiteral("300")});
    ASSERT_EQ(run.ExitCode, 0) << run.Lines.join(u'\n').toStdString();
    TccPosition position;
    ASSERT_TRUE(position.SetFen(std::string(TccPosition::kStartFen)));
    ExpectLegalGame(run.Lines, position);
    ASSERT_GE(run.Lines.size(), 2);
    EXPECT_EQ(run.Lines.back(), QStringLiteral("fen ") + QString::fromStdString(position.GetFen()));
    // The game ends by the rules, and our own judge, replaying the printed moves, agrees.
    ASSERT_GE(run.Lines.size(), 3);
    const QStringList result = run.Lines[run.Lines.size() - 2].split(u'\t');
    ASSERT_EQ(result.size(), 3) << run.Lines[run.Lines.size() - 2].toStdString();
    EXPECT_EQ(result[0], u"result");
    TRulesJudge judge;
    judge.Start(position.m_MoveList.front());
    for (int i = 1; i <= position.LastIndex(); ++i) {
        const THistoryMove& entry = position.m_MoveList[size_t(i)];
        ASSERT_TRUE(judge.Play(tcc::MoveCode(entry.SrcSq, entry.DstSq)));
        ASSERT_TRUE(i == position.LastIndex() || !judge.Verdict().IsOver())
            << "the game went on after it ended, at ply " << i;
    }
    EXPECT_TRUE(judge.Verdict().IsOver());
    EXPECT_EQ(result[1], QString::fromLatin1(ResultText(judge.Verdict().Result)));
    EXPECT_EQ(result[2], QString::fromLatin1(ReasonWord(judge.Verdict().Reason)));
}

TEST(CliDemo, ClocksCountDownUnderAGameTimeControl) {
    const TCliRun run =
        RunDemo({QStringLiteral("--engine"), FairyStockfish(), QStringLiteral("--clock"),
                 QStringLiteral("1,0,0,1"), QStringLiteral("--max-plies"), QStringLiteral("2")});
    ASSERT_EQ(run.ExitCode, 0);
    const QRegularExpression clocks(
        QStringLiteral("red (\\d+):(\\d+):(\\d+)  black (\\d+):(\\d+):(\\d+)"));
    std::vector<std::pair<int, int>> seen;
    for (const QString& line : run.Lines) {
        const QRegularExpressionMatch m = clocks.match(line);
        if (m.hasMatch())
            seen.emplace_back(m.captured(2).toInt() * 60 + m.captured(3).toInt(),
                              m.captured(5).toInt() * 60 + m.captured(6).toInt());
    }
    ASSERT_EQ(seen.size(), 2u);
    // Whole seconds are shown: a clock that ran for any time shows less than the minute.
    EXPECT_LT(seen[0].first, 60) << "Red's clock runs on Red's move";
    EXPECT_EQ(seen[0].second, 60) << "Black's clock does not run on Red's move";
    EXPECT_EQ(seen[1].first, seen[0].first);
    EXPECT_LT(seen[1].second, 60) << "Black's clock runs on Black's move";
}

TEST(CliDemo, MissingEngineFailsWithTheMessage) {
    QProcess process;
    process.start(QStringLiteral(TESSALY_CLI), {QStringLiteral("demo"), QStringLiteral("--engine"),
                                                QStringLiteral("/nonexistent/engine")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError())
                    .contains(QStringLiteral("加载引擎失败!")));
}

} // namespace
