#include "cli_run.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kTestEngine = QStringLiteral(TESSALY_FIXTURE_DIR "/tessaly-test-engine");
const QString kGame = QStringLiteral(TESSALY_SOURCE_DIR "/tests/analysis/games/rook_blunder.pgn");

TCliRun Analyse(const QStringList& args) {
    return RunCli(QStringLiteral("analyse"),
                  args + QStringList{QStringLiteral("--engine"), kTestEngine}, 30000);
}

} // namespace

// A line per move, the summary, and a record whose scores a second run reads back instead of
// analysing again; a deeper search analyses again.
TEST(AnalyseCommand, PrintsEveryMoveAndWritesARecordThatReadsBack) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.pgn"));
    const TCliRun first =
        Analyse({kGame, QStringLiteral("--depth"), QStringLiteral("1"),
                 QStringLiteral("--processes"), QStringLiteral("2"), QStringLiteral("-o"), out});
    ASSERT_EQ(first.ExitCode, 0) << first.Lines.join(u'\n').toStdString();
    ASSERT_EQ(first.Lines.size(), 1 + 11 + 3) << first.Lines.join(u'\n').toStdString();
    EXPECT_EQ(first.Lines[0], QStringLiteral("ply\tmove\tbefore\tafter\tclass\tbest"));
    EXPECT_TRUE(first.Lines[1].startsWith(QStringLiteral("1\t兵七进一\t+0.00\t+0.00\t")))
        << first.Lines[1].toStdString();
    EXPECT_TRUE(first.Lines[11].startsWith(QStringLiteral("11\t车九平八\t")));
    EXPECT_TRUE(first.Lines[12].startsWith(QStringLiteral("Red: 6 moves, accuracy 100.0")))
        << first.Lines[12].toStdString();
    EXPECT_TRUE(first.Lines[13].startsWith(QStringLiteral("Black: 5 moves")));
    EXPECT_EQ(first.Lines[14], QStringLiteral("positions: 12 analysed, 0 read from the record"));

    QFile saved(out);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("[%eval +0.00/1]"));

    const TCliRun again = Analyse({out, QStringLiteral("--depth"), QStringLiteral("1")});
    ASSERT_EQ(again.ExitCode, 0);
    EXPECT_EQ(again.Lines.last(), QStringLiteral("positions: 0 analysed, 12 read from the record"));
    ASSERT_EQ(again.Lines.size(), first.Lines.size());
    // The same scores and classes; the best moves were not kept in the record.
    for (qsizetype i = 0; i < 14; ++i)
        EXPECT_EQ(again.Lines[i].section(u'\t', 0, 4), first.Lines[i].section(u'\t', 0, 4)) << i;

    const TCliRun deeper = Analyse({out, QStringLiteral("--depth"), QStringLiteral("2"),
                                    QStringLiteral("--from"), QStringLiteral("10")});
    ASSERT_EQ(deeper.ExitCode, 0);
    EXPECT_EQ(deeper.Lines.last(), QStringLiteral("positions: 3 analysed, 0 read from the record"));
}

// A file of several games: --game picks one; a comment line opening with a bracket is no tag.
TEST(AnalyseCommand, PicksTheGameOfAFileOfSeveral) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.pgn"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Event \"one\"]\n\n1. 炮二平五 马８进７\n{\n[%eval +0.10/3] }\n2. 马二进三 *\n\n"
               "[Event \"two\"]\n\n1. 相三进五 *\n");
    file.close();
    const TCliRun first = Analyse({path, QStringLiteral("--depth"), QStringLiteral("1")});
    ASSERT_EQ(first.ExitCode, 0);
    EXPECT_EQ(first.Lines.size(), 1 + 3 + 3);
    const TCliRun second = Analyse({path, QStringLiteral("--game"), QStringLiteral("2"),
                                    QStringLiteral("--depth"), QStringLiteral("1")});
    ASSERT_EQ(second.ExitCode, 0);
    ASSERT_EQ(second.Lines.size(), 1 + 1 + 3);
    EXPECT_TRUE(second.Lines[1].startsWith(QStringLiteral("1\t相三进五\t")));
}

TEST(AnalyseCommand, BadArgumentsAndFilesAreRefused) {
    struct Case {
        QStringList args;
        int exitCode;
    };
    const Case cases[] = {
        {{}, 2},
        {{kGame, QStringLiteral("--depth"), QStringLiteral("0")}, 2},
        {{kGame, QStringLiteral("--movetime"), QStringLiteral("x")}, 2},
        {{kGame, QStringLiteral("--side"), QStringLiteral("green")}, 2},
        {{kGame, QStringLiteral("--bogus"), QStringLiteral("1")}, 2},
        {{kGame, QStringLiteral("--game"), QStringLiteral("2")}, 1},
        {{QStringLiteral("/nonexistent/game.pgn")}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Analyse(c.args).ExitCode, c.exitCode) << c.args.join(u' ').toStdString();
}
