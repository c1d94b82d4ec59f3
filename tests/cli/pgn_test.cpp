#include "cli_run.h"
#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TCliRun RunPgn(const QStringList& args) {
    return RunCli(QStringLiteral("pgn"), args, 60000);
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(CliPgn, PrintsSixFieldsAGame) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.pgn"));
    const QString cut = dir.filePath(QStringLiteral("cut.pgn"));
    const QString empty = dir.filePath(QStringLiteral("empty.pgn"));
    Write(good, "1. \xC5\xDA\xB6\xFE\xC6\xBD\xCE\xE5 \xC2\xED\xA3\xB8\xBD\xF8\xA3\xB7\r\n"); // GB
    Write(cut, QStringLiteral("炮二平五 马８进７ 车９进４").toUtf8());
    Write(empty, "[Event \"x\"]\n");
    const TCliRun run = RunPgn({good, cut, empty});
    EXPECT_EQ(run.ExitCode, 1); // a file was refused
    ASSERT_EQ(run.Lines.size(), 3);
    EXPECT_EQ(run.Lines[0].split(u'\t'),
              (QStringList{good, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("h2e2 h9g7"),
                           QStringLiteral("rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/"
                                          "RNBAKABNR w"),
                           QString()}));
    EXPECT_EQ(run.Lines[1].split(u'\t'),
              (QStringList{cut, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("h2e2 h9g7"),
                           QStringLiteral("rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/"
                                          "RNBAKABNR w"),
                           QStringLiteral("cut at ply 3: illegal move 车９进４")}));
    EXPECT_EQ(run.Lines[2].split(u'\t'),
              (QStringList{empty, QStringLiteral("1"), QStringLiteral("0"), QString(), QString(),
                           QStringLiteral("refused: no move")}));
}

TEST(CliPgn, ReadsASharedRecordAndBenchmarks) {
    const QString record =
        QStringLiteral(TESSALY_TEST_DATA_DIR "/games/windshadow233-puzzles/cg245.pgn");
    const TCliRun run = RunPgn({record});
    EXPECT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Lines.size(), 1);
    const QStringList fields = run.Lines[0].split(u'\t');
    ASSERT_EQ(fields.size(), 6);
    EXPECT_EQ(fields[1], QStringLiteral("1"));
    EXPECT_EQ(fields[2].toInt(), fields[3].split(u' ').size());
    EXPECT_EQ(fields[5], QString());

    const TCliRun bench = RunPgn({record, QStringLiteral("--bench")});
    EXPECT_EQ(bench.ExitCode, 0);
    ASSERT_EQ(bench.Lines.size(), 1);
    EXPECT_TRUE(bench.Lines[0].contains(QStringLiteral(" games/s")))
        << bench.Lines[0].toStdString();
}

TEST(CliPgn, PrintsEveryGameOfAFileAndEachRecordAsSaved) {
    QTemporaryDir dir;
    const QString games = dir.filePath(QStringLiteral("games.pgn"));
    Write(games, QStringLiteral("[Event \"a\"]\n1. 炮二平五 {中炮} 马８进７ (1... 马２进３) 1-0\n\n"
                                "[Event \"b\"]\n1. 兵七进一 *\n")
                     .toUtf8());
    const TCliRun run = RunPgn({games});
    EXPECT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Lines.size(), 2);
    EXPECT_EQ(run.Lines[0].section(u'\t', 1, 3), QStringLiteral("1\t2\th2e2 h9g7"));
    EXPECT_EQ(run.Lines[1].section(u'\t', 1, 3), QStringLiteral("2\t1\tc3c4"));

    const TCliRun tree = RunPgn({games, QStringLiteral("--tree")});
    EXPECT_EQ(tree.ExitCode, 0);
    const QStringList lines = tree.Lines;
    ASSERT_EQ(lines.count(QStringLiteral("[Game \"Chinese Chess\"]")), 2);
    const qsizetype second = lines.lastIndexOf(QStringLiteral("[Game \"Chinese Chess\"]"));
    EXPECT_EQ(lines.mid(12, 4), (QStringList{QStringLiteral("1. 炮二平五"), QStringLiteral("{中炮}"),
                                             QStringLiteral("1... 马８进７"),
                                             QStringLiteral("(1... 马２进３)")}));
    EXPECT_TRUE(lines.contains(QStringLiteral("[Event \"b\"]")));
    EXPECT_EQ(lines.mid(second + 12, 1), QStringList{QStringLiteral("1. 兵七进一")});
}

} // namespace
