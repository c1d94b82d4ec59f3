#include "cli_run.h"
#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

TCliRun RunMakeBook(const QStringList& args) {
    return RunCli(QStringLiteral("makebook"), args, 300000);
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Record(const char* result, const char* moves) {
    return QByteArray("[Result \"") + result + "\"]\n\n" + QByteArray(moves) + " " + result + "\n";
}

// Ten legal plies.
constexpr const char* kTenPlies = "1. 炮二平五 马８进７\n2. 马二进三 车９平８\n3. 车一平二 马２进３\n"
                                  "4. 兵七进一 卒７进１\n5. 马八进七 炮８平９\n";

using TRow = std::tuple<QString, int, int, int, int, int, int, int>;

// Every row of a book file, ordered by key and move.
std::vector<TRow> Rows(const QString& path) {
    std::vector<TRow> rows;
    const QString connection = QStringLiteral("rows-") + path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        EXPECT_TRUE(db.open()) << path.toStdString();
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QStringLiteral(
            "SELECT pkey, move, score, win, draw, lost, enable, flag FROM obk ORDER BY pkey, move")));
        while (query.next())
            rows.emplace_back(query.value(0).toString(), query.value(1).toInt(),
                              query.value(2).toInt(), query.value(3).toInt(),
                              query.value(4).toInt(), query.value(5).toInt(),
                              query.value(6).toInt(), query.value(7).toInt());
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

class CliMakeBook : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("games/sub")));
        Write(Games("good.pgn"), Record("1-0", kTenPlies));
        Write(Games("sub/again.pgn"), Record("1-0", kTenPlies)); // the same game again
        Write(Games("short.pgn"), Record("0-1", "1. 炮二平五 马８进７\n"));
        Write(Games("cut.pgn"), Record("1-0", "1. 炮二平五 马８进７\n2. 炮五进五 车９平８\n"));
        Write(Games("bad.pgn"), "no game here\n");
        Write(Games("notes.txt"), Record("1-0", kTenPlies));
    }
    QString Games(const char* name) const {
        return dir.filePath(QStringLiteral("games/") + QLatin1String(name));
    }
    QString Out(int i) const { return dir.filePath(QStringLiteral("book%1.obk").arg(i)); }

    QTemporaryDir dir;
};

// The options reach the build; the output ends with the summary line and, off a terminal,
// holds no progress bar.
TEST_F(CliMakeBook, SummaryLineFollowsTheOptions) {
    struct Case {
        QStringList Options;
        const char* Summary;
    };
    const Case cases[] = {
        {{QStringLiteral("--min-length"), QStringLiteral("10")},
         "   5个pgn文件, 失败2个, 成功3个, 忽略2个.开局库共有10个局面, 10个着发."},
        {{QStringLiteral("--min-length"), QStringLiteral("10"), QStringLiteral("--keep-duplicates")},
         "   5个pgn文件, 失败2个, 成功3个, 忽略1个.开局库共有10个局面, 10个着发."},
        {{QStringLiteral("--min-length"), QStringLiteral("10"), QStringLiteral("--max-ply"),
          QStringLiteral("4"), QStringLiteral("--no-subdirs")},
         "   4个pgn文件, 失败2个, 成功2个, 忽略1个.开局库共有4个局面, 4个着发."},
        {{}, "   5个pgn文件, 失败2个, 成功3个, 忽略3个.开局库共有0个局面, 0个着发."},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Summary);
        const TCliRun run = RunMakeBook(QStringList{dir.filePath(QStringLiteral("games")), Out(i++)} +
                                        c.Options);
        EXPECT_EQ(run.ExitCode, 0);
        ASSERT_EQ(run.Lines.size(), 8);
        EXPECT_EQ(run.Lines[0], QStringLiteral("1. 统计pgn棋谱数量..."));
        EXPECT_EQ(run.Lines.last(), QString::fromUtf8(c.Summary));
        // Each failed file is named with the reason.
        EXPECT_TRUE(run.Lines[3].startsWith(QStringLiteral("   失败: ") + Games("bad.pgn")));
        EXPECT_TRUE(run.Lines[4].startsWith(QStringLiteral("   失败: ") + Games("cut.pgn") +
                                            QStringLiteral(" (第3步: ")))
            << run.Lines[4].toStdString();
        for (const QString& line : run.Lines)
            EXPECT_FALSE(line.contains(u'\r') || line.contains(u'#')) << line.toStdString();
    }
    // The thresholds decide which rows are enabled: with one game, only a band of 1,0,1 does.
    const QStringList base{dir.filePath(QStringLiteral("games")), Out(10), QStringLiteral("--min-length"),
                           QStringLiteral("10")};
    ASSERT_EQ(RunMakeBook(base + QStringList{QStringLiteral("--band1"), QStringLiteral("1,0,1"),
                                             QStringLiteral("--band2"), QStringLiteral("1,0,1"),
                                             QStringLiteral("--band3"), QStringLiteral("1,0,1")})
                  .ExitCode,
              0);
    int enabled = 0;
    for (const TRow& row : Rows(Out(10)))
        enabled += std::get<6>(row);
    EXPECT_EQ(enabled, 5) << "Red's five moves won (2 points); Black's five lost (0 points)";
}

TEST_F(CliMakeBook, RefusesBadOptionsAndAnExistingBook) {
    const QString games = dir.filePath(QStringLiteral("games"));
    const QStringList bad[] = {
        {games},
        {games, Out(0), QStringLiteral("--max-ply"), QStringLiteral("0")},
        {games, Out(0), QStringLiteral("--min-length"), QStringLiteral("9")},
        {games, Out(0), QStringLiteral("--band1"), QStringLiteral("1,2")},
        {games, Out(0), QStringLiteral("--band2"), QStringLiteral("101,0,1")},
        {games, Out(0), QStringLiteral("--max-ply")},
        {games, Out(0), QStringLiteral("--bogus")},
    };
    for (const QStringList& args : bad) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        EXPECT_EQ(RunMakeBook(args).ExitCode, 2);
        EXPECT_FALSE(QFile::exists(Out(0)));
    }
    Write(Out(1), "mine");
    EXPECT_EQ(RunMakeBook({games, Out(1)}).ExitCode, 1);
    QFile kept(Out(1));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("mine"));
}

// Ctrl-C or termination while the build runs stops it and removes the book file it began.
TEST_F(CliMakeBook, ASignalStopsTheBuildAndRemovesTheBook) {
    // Enough games that the build is still running when the signal comes.
    for (int i = 0; i < 4000; ++i)
        Write(Games("sub/") + QStringLiteral("g%1.pgn").arg(i), Record("1-0", kTenPlies));
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        QProcess process;
        process.start(
            QStringLiteral(TESSALY_CLI),
            {QStringLiteral("makebook"), dir.filePath(QStringLiteral("games")), Out(signal)});
        // The first line comes once the book file is begun and the build runs.
        ASSERT_TRUE(process.waitForReadyRead(30000));
        ASSERT_TRUE(QFile::exists(Out(signal)));
        ASSERT_EQ(::kill(pid_t(process.processId()), signal), 0);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "the signal is caught";
        EXPECT_EQ(process.exitCode(), 128 + signal);
        EXPECT_FALSE(QFile::exists(Out(signal)));
        EXPECT_FALSE(QFile::exists(Out(signal) + QStringLiteral(".log")));
    }
}

// The shipped book is what the maker makes of the shared tournament games with the options
// kept beside it.
TEST(CliMakeBookShipped, RebuildingFromTheSharedRecordsGivesTheShippedRows) {
    const QString games = QStringLiteral(TESSALY_TEST_DATA_DIR
                                         "/games/ccpd-big5/Dataset/對局/大師對局/以賽事分類");
    if (!QDir(games).exists())
        GTEST_SKIP() << "the shared game records are not here: " << games.toStdString();
    QFile argsFile(QStringLiteral(TESSALY_SOURCE_DIR "/assets/op_book.args"));
    ASSERT_TRUE(argsFile.open(QIODevice::ReadOnly));
    const QStringList options =
        QString::fromUtf8(argsFile.readAll()).split(QRegularExpression(QStringLiteral("\\s+")),
                                                    Qt::SkipEmptyParts);
    QTemporaryDir dir;
    const QString rebuilt = dir.filePath(QStringLiteral("op_book.obk"));
    const TCliRun run = RunMakeBook(QStringList{games, rebuilt} + options);
    ASSERT_EQ(run.ExitCode, 0);
    ASSERT_FALSE(run.Lines.isEmpty());
    EXPECT_TRUE(run.Lines.last().startsWith(QStringLiteral("   7729个pgn文件, 失败3个, 成功7726个")))
        << "three records hold only tags: " << run.Lines.last().toStdString();
    const std::vector<TRow> shipped = Rows(QStringLiteral(TESSALY_SOURCE_DIR "/assets/op_book.obk"));
    EXPECT_GT(shipped.size(), 1000u);
    EXPECT_TRUE(Rows(rebuilt) == shipped);
}

} // namespace
