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

TEST(CliPgn, PrintsFiveFieldsAFile) {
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
              (QStringList{good, QStringLiteral("2"), QStringLiteral("h2e2 h9g7"),
                           QStringLiteral("rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/"
                                          "RNBAKABNR w"),
                           QString()}));
    EXPECT_EQ(run.Lines[1].split(u'\t'),
              (QStringList{cut, QStringLiteral("2"), QStringLiteral("h2e2 h9g7"),
                           QStringLiteral("rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/"
                                          "RNBAKABNR w"),
                           QStringLiteral("cut at ply 3: illegal move 车９进４")}));
    EXPECT_EQ(run.Lines[2].split(u'\t'),
              (QStringList{empty, QStringLiteral("0"), QString(), QString(),
                           QStringLiteral("refused: no move")}));
}

TEST(CliPgn, ReadsASharedRecordAndBenchmarks) {
    const QString record =
        QStringLiteral(TESSALY_TEST_DATA_DIR "/games/windshadow233-puzzles/cg245.pgn");
    const TCliRun run = RunPgn({record});
    EXPECT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Lines.size(), 1);
    const QStringList fields = run.Lines[0].split(u'\t');
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields[1].toInt(), fields[2].split(u' ').size());
    EXPECT_EQ(fields[4], QString());

    const TCliRun bench = RunPgn({record, QStringLiteral("--bench")});
    EXPECT_EQ(bench.ExitCode, 0);
    ASSERT_EQ(bench.Lines.size(), 1);
    EXPECT_TRUE(bench.Lines[0].contains(QStringLiteral(" games/s")))
        << bench.Lines[0].toStdString();
}

} // namespace
