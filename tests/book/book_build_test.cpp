#include "book/book_build.h"
#include "book/book_build_job.h"
#include "book/open_books.h"
#include "book_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <csignal>
#include <sys/resource.h>

namespace {

// Test records: "RESULT|move move ..." in coordinates; anything else does not read.
bool LoadTestGame(const QString& path, TccPosition& game, QString& why) {
    QFile file(path);
    why = QStringLiteral("unreadable");
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> parts = file.readAll().trimmed().split('|');
    if (parts.size() != 2 || !game.SetFen(kStart))
        return false;
    game.m_Result = parts[0].toStdString();
    for (const QByteArray& move : parts[1].split(' ')) {
        if (!game.RecordMove(Move(move.constData())))
            return false;
    }
    return game.LastIndex() > 0;
}

class BookBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath(QStringLiteral("games/sub"));
        const std::pair<const char*, const char*> files[] = {
            {"games/g1.pgn", "1-0|h2e2 h9g7 h0g2"},
            {"games/g2.pgn", "1-0|h2e2 h9g7 h0g2"}, // the same game again
            {"games/g3.pgn", "*|h2e2 b9c7"},        // unknown result
            {"games/g4.pgn", "1-0|h2e2"},           // shorter than the minimum
            {"games/bad.pgn", "not a game"},
            {"games/notes.txt", "1-0|h2e2 h9g7"},
            {"games/sub/g5.pgn", "0-1|b2e2 b9c7 b0c2"}, // g1's mirror image
        };
        for (const auto& [name, content] : files) {
            QFile file(folder.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        settings.Folder = folder.filePath(QStringLiteral("games"));
        settings.BookPath = folder.filePath(QStringLiteral("new.obk"));
        settings.MinGameLength = 2;
    }

    QTemporaryDir folder;
    TBookBuildSettings settings;
};

// The summary counts unreadable files as failed, and short games, games of unknown result and
// repeated games as ignored.
TEST_F(BookBuildTest, SummaryOverAFolderWithUnreadableAndIgnoredFiles) {
    struct Case {
        bool IgnoreDuplicates;
        bool UnknownIsDraw;
        const char* Summary;
    };
    const Case cases[] = {
        {true, false, "   6个pgn文件, 失败1个, 成功5个, 忽略3个.开局库共有3个局面, 3个着发."},
        {false, false, "   6个pgn文件, 失败1个, 成功5个, 忽略2个.开局库共有3个局面, 3个着发."},
        {true, true, "   6个pgn文件, 失败1个, 成功5个, 忽略2个.开局库共有3个局面, 4个着发."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Summary);
        QFile::remove(settings.BookPath);
        settings.IgnoreDuplicates = c.IgnoreDuplicates;
        settings.UnknownIsDraw = c.UnknownIsDraw;
        QStringList shown;
        int progressed = 0;
        const TBookBuildReport report =
            BuildBook(settings, LoadTestGame,
                      {[&](const QString& line) { shown << line; },
                       [&](int done, int) { progressed = std::max(progressed, done); },
                       {}});
        EXPECT_EQ(report.Error, QString());
        ASSERT_EQ(report.Log.size(), 7);
        EXPECT_EQ(report.Log.last(), QString::fromUtf8(c.Summary));
        EXPECT_EQ(shown, report.Log);
        EXPECT_EQ(report.Log[1], QStringLiteral("   共有6个棋谱."));
        EXPECT_EQ(report.Log[3],
                  QStringLiteral("   失败: %1 (unreadable)")
                      .arg(QDir::toNativeSeparators(folder.filePath("games/bad.pgn"))))
            << "the failed file and why";
        EXPECT_TRUE(report.Log[5].startsWith(QStringLiteral("4. 制作开局库完成! 耗时00:00:")));
        EXPECT_EQ(progressed, 6);
    }
    QFile log(settings.BookPath + QStringLiteral(".log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString(QStringDecoder("GB18030").decode(log.readAll())).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(0, 3),
              (QStringList{QStringLiteral("提取步数:50"), QStringLiteral("棋谱至少步数:2"),
                           QStringLiteral("结果不详的棋谱当和棋处理.")}));
    EXPECT_EQ(lines[3], QStringLiteral("第1~2步的过滤条件"));
    EXPECT_EQ(lines[16], QStringLiteral("1. 统计pgn棋谱数量..."));
}

TEST_F(BookBuildTest, AnExistingBookIsNotOverwrittenAndAnEmptyFolderWritesAnEmptyBook) {
    {
        QFile file(settings.BookPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    const TBookBuildReport refused = BuildBook(settings, LoadTestGame);
    EXPECT_TRUE(refused.Error.contains(QDir::toNativeSeparators(settings.BookPath)));
    EXPECT_TRUE(refused.Log.isEmpty());
    EXPECT_FALSE(QFile::exists(settings.BookPath + QStringLiteral(".log")));

    settings.BookPath = folder.filePath(QStringLiteral("empty.obk"));
    settings.Folder = folder.filePath(QStringLiteral("nothing-here"));
    const TBookBuildReport empty = BuildBook(settings, LoadTestGame);
    EXPECT_EQ(empty.Error, QString());
    EXPECT_EQ(empty.Log, QStringList{QStringLiteral("1. 统计pgn棋谱数量...")});
    TOpenBooks books;
    EXPECT_EQ(books.OpenBooks(settings.BookPath, folder.path()), QStringList())
        << "the new file holds the empty table";
}

// Too few enabled moves are warned of: the engine would hardly ever play from such a book.
TEST(BookBuildWarningTest, FewEnabledMoves) {
    struct Case {
        int Moves, Enabled;
        bool Warned;
    };
    const Case cases[] = {
        {1963, 5, true}, {24558, 1168, false}, {2000, 19, true}, {2000, 20, false},
        {40, 9, true},   {40, 10, false},      {0, 0, false},
    };
    for (const Case& c : cases) {
        TBookBuildReport report;
        report.Moves = c.Moves;
        report.Enabled = c.Enabled;
        const QString warning = FewEnabledWarning(report);
        EXPECT_EQ(!warning.isEmpty(), c.Warned) << c.Moves << " " << c.Enabled;
        if (c.Warned) {
            EXPECT_TRUE(warning.contains(QString::number(c.Moves)));
        }
    }
}

TEST(BookBuildTimeTest, ElapsedText) {
    EXPECT_EQ(ElapsedText(0), QStringLiteral("00:00:00"));
    EXPECT_EQ(ElapsedText(61999), QStringLiteral("00:01:01"));
    EXPECT_EQ(ElapsedText(3600000LL * 30 + 59 * 60000 + 59000), QStringLiteral("30:59:59"));
}

// The records' loader as the maker's game loader: a record the loader cuts at an illegal move
// fails, though the loader keeps its first moves and reports success.
TEST(BookLoaderTest, GamesTheRecordsLoaderCutsOrRefusesFail) {
    struct Case {
        const char* Name;
        const char* Moves;
        bool Loads;
        int Plies;
    };
    const Case cases[] = {
        {"whole", "1. 炮二平五 马８进７\n2. 马二进三 车９平８\n", true, 4},
        {"illegal third ply", "1. 炮二平五 马８进７\n2. 炮五进五 车９平８\n", false, 3},
        {"no move", "\n", false, 0},
        {"unreadable moves", "1. 你好 世界\n", false, 0},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = folder.filePath(QStringLiteral("game.pgn"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[Result \"1-0\"]\n\n") + c.Moves);
        file.close();
        TccPosition game;
        QString why;
        EXPECT_EQ(LoadRecordedGame(path, game, why), c.Loads);
        if (c.Loads) {
            EXPECT_EQ(game.LastIndex(), c.Plies);
            EXPECT_EQ(game.m_Result, "1-0");
        } else {
            EXPECT_FALSE(why.isEmpty()) << "the log tells why";
            if (c.Plies > 0) {
                EXPECT_TRUE(why.startsWith(QStringLiteral("第%1步").arg(c.Plies)))
                    << why.toStdString();
            }
        }
    }
    TccPosition game;
    QString why;
    EXPECT_FALSE(LoadRecordedGame(folder.filePath(QStringLiteral("missing.pgn")), game, why));
    EXPECT_FALSE(why.isEmpty());
}

// The worker build reports its log lines in order, then its report; a cancelled one removes the
// book file it began and writes no log file.
TEST_F(BookBuildTest, JobBuildsInAWorkerAndCancelRemovesTheHalfWrittenBook) {
    {
        TBookBuildJob job(LoadTestGame);
        QSignalSpy lines(&job, &TBookBuildJob::LogAdded);
        QSignalSpy finished(&job, &TBookBuildJob::Finished);
        ASSERT_TRUE(job.Start(settings));
        EXPECT_FALSE(job.Start(settings)) << "one build at a time";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 10000));
        const auto report = finished[0][0].value<TBookBuildReport>();
        EXPECT_EQ(report.Error, QString());
        EXPECT_FALSE(report.Cancelled);
        ASSERT_EQ(lines.size(), 7);
        EXPECT_EQ(lines[6][0].toString(), SummaryLine(report));
        EXPECT_FALSE(job.IsRunning());
        EXPECT_TRUE(QFile::exists(settings.BookPath));
    }
    settings.BookPath = folder.filePath(QStringLiteral("cancelled.obk"));
    TBookBuildJob* running = nullptr;
    // The user cancels while the second game is read.
    std::atomic<int> read = 0;
    TBookBuildJob job([&](const QString& path, TccPosition& game, QString& why) {
        if (++read == 2)
            running->Cancel();
        return LoadTestGame(path, game, why);
    });
    running = &job;
    QSignalSpy finished(&job, &TBookBuildJob::Finished);
    ASSERT_TRUE(job.Start(settings));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 10000));
    const auto report = finished[0][0].value<TBookBuildReport>();
    EXPECT_TRUE(report.Cancelled);
    EXPECT_FALSE(report.Log.contains(QStringLiteral("3. 处理棋谱完毕!保存开局库文件...")));
    EXPECT_FALSE(QFile::exists(settings.BookPath));
    EXPECT_FALSE(QFile::exists(settings.BookPath + QStringLiteral(".log")));
}

// Cancelling while the rows are written stops the writing too.
TEST_F(BookBuildTest, CancelWhileWritingRemovesTheBook) {
    int positions = 0;
    const TBookBuildReport report =
        BuildBook(settings, LoadTestGame,
                  {{},
                   [&](int done, int total) { positions = total == 6 ? 0 : done; },
                   [&] { return positions >= 1; }});
    EXPECT_TRUE(report.Cancelled);
    EXPECT_EQ(positions, 1);
    EXPECT_TRUE(report.Log.contains(QStringLiteral("3. 处理棋谱完毕!保存开局库文件...")));
    EXPECT_FALSE(QFile::exists(settings.BookPath));
}

// A write that fails part way (here the file may not grow once begun, as on a full disk) stops
// the build: the half-written book is removed, the log and the report say why, and no success
// is told.
TEST_F(BookBuildTest, AFailedWriteRemovesTheHalfWrittenBook) {
    struct sigaction ignore = {}, oldAction = {};
    ignore.sa_handler = SIG_IGN; // a write past the limit fails instead of killing the process
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &oldAction), 0);
    rlimit saved = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto freezeSize = [&](const QString& line) {
        if (!line.startsWith(QStringLiteral("2. ")))
            return;
        rlimit limit = saved;
        limit.rlim_cur = rlim_t(QFileInfo(settings.BookPath).size());
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    };
    const TBookBuildReport report = BuildBook(settings, LoadTestGame, {freezeSize, {}, {}});
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &oldAction, nullptr);

    EXPECT_FALSE(report.Error.isEmpty());
    EXPECT_FALSE(report.Cancelled);
    EXPECT_FALSE(QFile::exists(settings.BookPath)) << "no partial book blocks the retry";
    EXPECT_FALSE(QFile::exists(settings.BookPath + QStringLiteral(".log")));
    ASSERT_FALSE(report.Log.isEmpty());
    EXPECT_TRUE(report.Log.last().startsWith(QStringLiteral("写开局库文件出错, 制作失败: ")))
        << report.Log.last().toStdString();
    for (const QString& line : report.Log)
        EXPECT_FALSE(line.startsWith(QStringLiteral("4. 制作开局库完成!"))) << line.toStdString();
    const TBookBuildReport retry = BuildBook(settings, LoadTestGame);
    EXPECT_EQ(retry.Error, QString());
    EXPECT_TRUE(QFile::exists(settings.BookPath));
}

} // namespace
