#include "app/oneinstance.h"
#include "program_copy.h"
#include "position/tcc_position.h"
#include "records/record_loader.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(OneInstanceKey, IsTheUpperCasedFolderWithSlashesTurnedIntoUnderscores) {
    const struct {
        const char* program;
        const char* key;
    } cases[] = {
        {"/home/li wei/Xiangqi Games/tessaly", "/HOME_LI WEI_XIANGQI GAMES"},
        {"/opt/tessaly/bin/tessaly", "/OPT_TESSALY_BIN"},
        {"/tessaly", "/TESSALY"}, // the root folder: nothing to cut at index 0
        {"tessaly", "TESSALY"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneInstance::KeyForProgram(QString::fromUtf8(c.program)),
                  QString::fromUtf8(c.key))
            << c.program;
}

// An installed program is guarded per folder in use, which is no program's folder.
TEST(OneInstanceKey, OfAFolderIsThatOfAProgramInIt) {
    const struct {
        const char* folder;
        const char* key;
    } cases[] = {
        {"/home/li wei/.config/tessaly", "/HOME_LI WEI_.CONFIG_TESSALY"},
        {"/home/li wei/.config/tessaly/", "/HOME_LI WEI_.CONFIG_TESSALY"},
        {"/", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneInstance::KeyForFolder(QString::fromUtf8(c.folder)), QString::fromUtf8(c.key))
            << c.folder;
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    OneInstance program, folder;
    ASSERT_EQ(program.Acquire(QStringLiteral("/home/u/.config/tessaly/tessaly")),
              OneInstance::TResult::Acquired);
    EXPECT_EQ(
        folder.AcquireKey(OneInstance::KeyForFolder(QStringLiteral("/home/u/.config/tessaly"))),
        OneInstance::TResult::SecondInstance);
}

using TResult = OneInstance::TResult;

TEST(OneInstanceLock, LongFolderNamesStillGiveALockThatWorks) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // 100 Chinese characters are 300 bytes: a name cut by characters overflows the file name.
    const QString chinese = QStringLiteral("象棋对局记录与分析").repeated(12).left(100);
    const QString folders[] = {
        QStringLiteral("/") + QString(300, u'a'), QStringLiteral("/home/用户/") + chinese,
        QStringLiteral("/home/用户/") + chinese + QStringLiteral("/") + chinese,
        QStringLiteral("/x/") + QString(149, u'b') + chinese, // a cut inside a character
    };
    for (const QString& folder : folders) {
        const QString program = folder + QStringLiteral("/tessaly");
        const QString name =
            QFileInfo(OneInstance::LockFilePath(OneInstance::KeyForProgram(program))).fileName();
        EXPECT_LE(name.toUtf8().size(), 255) << folder.toStdString();
        EXPECT_FALSE(name.contains(u'/'));
        EXPECT_FALSE(name.contains(QChar::ReplacementCharacter)) << name.toStdString();
        OneInstance first, second;
        EXPECT_EQ(first.Acquire(program), TResult::Acquired) << first.Error().toStdString();
        EXPECT_EQ(second.Acquire(program), TResult::SecondInstance) << folder.toStdString();
    }
    // Two long folders that differ only at the end keep two locks.
    OneInstance one, two;
    EXPECT_EQ(one.Acquire(QStringLiteral("/a/") + chinese + QStringLiteral("甲/tessaly")),
              TResult::Acquired);
    EXPECT_EQ(two.Acquire(QStringLiteral("/a/") + chinese + QStringLiteral("乙/tessaly")),
              TResult::Acquired);
}

TEST(OneInstanceLock, OtherFailuresAreReportedNotTakenForASecondInstance) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const QString program = QStringLiteral("/games/xq/tessaly");
    // A folder where the lock file should be: the lock cannot be made, yet no one holds it.
    ASSERT_TRUE(QDir().mkpath(OneInstance::LockFilePath(OneInstance::KeyForProgram(program))));
    OneInstance guard;
    EXPECT_EQ(guard.Acquire(program), TResult::Failed);
    EXPECT_TRUE(guard.Error().contains(QStringLiteral("tessaly_GAMES_XQ.lock")))
        << guard.Error().toStdString();
}

TEST(OneInstanceLock, OneHolderPerFolderAndFreedWhenReleased) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const QString here = QStringLiteral("/games/xq/tessaly");
    const QString elsewhere = QStringLiteral("/games/other/tessaly");
    auto first = std::make_unique<OneInstance>();
    ASSERT_EQ(first->Acquire(here), TResult::Acquired);
    EXPECT_TRUE(QFile::exists(OneInstance::LockFilePath(OneInstance::KeyForProgram(here))));
    OneInstance second, third;
    EXPECT_EQ(second.Acquire(QStringLiteral("/GAMES/XQ/other-name")), TResult::SecondInstance);
    EXPECT_EQ(third.Acquire(elsewhere), TResult::Acquired);
    first.reset();
    EXPECT_EQ(second.Acquire(here), TResult::Acquired);
}

// Starts the real program from a copy in its own folder.
class ProgramInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        for (const QTemporaryDir* where : {&folder, &other})
            ASSERT_TRUE(CopyProgram(where->path()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    void TearDown() override {
        for (QProcess* process : started) {
            process->kill();
            process->waitForFinished(5000);
            delete process;
        }
    }
    QProcess* Start(const QTemporaryDir& where, const QStringList& arguments = {}) {
        return Start(where.path(), arguments);
    }
    QProcess* Start(const QString& where, const QStringList& arguments = {}) {
        auto* process = new QProcess;
        started.push_back(process);
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(where);
        process->start(QDir(where).filePath(QStringLiteral("tessaly")), arguments);
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }
    // The program is up once its data module has made the log folder.
    static bool WaitForLogFolder(const QTemporaryDir& where) {
        return WaitForLogFolder(where.path());
    }
    static bool WaitForLogFolder(const QString& where) {
        QElapsedTimer timer;
        timer.start();
        while (!QDir(QDir(where).filePath(QStringLiteral("log"))).exists()) {
            if (timer.elapsed() > 20000)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    QTemporaryDir runtime, folder, other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::vector<QProcess*> started;
};

TEST_F(ProgramInstanceTest, SecondStartFromOneFolderExitsAtOnceWithZero) {
    QProcess* first = Start(folder);
    ASSERT_TRUE(WaitForLogFolder(folder));
    QProcess* second = Start(folder);
    ASSERT_TRUE(second->waitForFinished(10000)) << "a second instance must not stay";
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAll().isEmpty());

    QProcess* copyElsewhere = Start(other);
    EXPECT_TRUE(WaitForLogFolder(other));
    EXPECT_EQ(copyElsewhere->state(), QProcess::Running);
    EXPECT_EQ(first->state(), QProcess::Running);

    // A killed first instance leaves no stale lock behind.
    first->kill();
    ASSERT_TRUE(first->waitForFinished(5000));
    QProcess* restarted = Start(folder);
    EXPECT_FALSE(restarted->waitForFinished(1500));
    EXPECT_EQ(restarted->state(), QProcess::Running);
}

TEST_F(ProgramInstanceTest, RunsFromAFolderWithALongChineseName) {
    // 77 characters are 231 bytes: each folder name fits, the lock's name from both would not.
    const QString name = QStringLiteral("象棋对局记录与分析资料").repeated(7);
    const QString deep = folder.filePath(name + QStringLiteral("/") + name);
    ASSERT_TRUE(CopyProgram(deep));
    QProcess* first = Start(deep);
    ASSERT_TRUE(WaitForLogFolder(deep)) << "the program must not exit as a second instance";
    EXPECT_FALSE(first->waitForFinished(1000));
    EXPECT_EQ(first->state(), QProcess::Running);
    QProcess* second = Start(deep);
    EXPECT_TRUE(second->waitForFinished(10000)) << "the guard holds for long names too";
}

TEST_F(ProgramInstanceTest, TerminationClosesInOrderAndSavesTheSettings) {
    QProcess* program = Start(folder);
    ASSERT_TRUE(WaitForLogFolder(folder));
    program->terminate(); // SIGTERM, as a session ending sends; the window closes in order
    ASSERT_TRUE(program->waitForFinished(10000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    QFile ini(folder.filePath(QStringLiteral("lumoguicfg.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_TRUE(text.contains("YtAuto=1")) << text.constData();
    EXPECT_TRUE(text.contains("BookAuto=0")) << text.constData();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "saved");
        db.setDatabaseName(folder.filePath(QStringLiteral("config2.bin")));
        ASSERT_TRUE(db.open());
        QSqlQuery rows(QStringLiteral("SELECT COUNT(*) FROM location"), db);
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value(0).toInt(), 7) << "every location row written";
    }
    QSqlDatabase::removeDatabase(QStringLiteral("saved"));
}

// The moves in the auto-save file, or -1 while it cannot be read as a game.
int AutoSavedMoves(const QTemporaryDir& where) {
    TccPosition game;
    const TRecordLoad load = LoadPgnFile(where.filePath(QStringLiteral("log/last.pgn")), game);
    return load.Ok ? game.LastIndex() : -1;
}

bool WaitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 20000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

TEST_F(ProgramInstanceTest, AKilledProgramFindsItsGameAgainAtTheNextStart) {
    QFile ini(folder.filePath(QStringLiteral("lumoguicfg.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[engine]\nEngineFileName=/usr/games/fairy-stockfish\n");
    ini.close();
    QFile record(folder.filePath(QStringLiteral("game.pgn")));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write(
        QStringLiteral("[Red \"张三\"]\r\n\r\n1. 炮二平五  马８进７\r\n2. 马二进三\r\n").toUtf8());
    record.close();

    // The record named first on the command line, whatever follows, becomes the saved game.
    QProcess* first = Start(folder, {folder.filePath(QStringLiteral("game.pgn")), "--more"});
    ASSERT_TRUE(WaitFor([&] { return AutoSavedMoves(folder) == 3; }));
    first->kill();
    ASSERT_TRUE(first->waitForFinished(5000));

    // Starting again without a record brings that game back instead of wiping it: the file is
    // rewritten from the restored game, so it changes and still holds the three moves.
    const QDateTime written =
        QFileInfo(folder.filePath(QStringLiteral("log/last.pgn"))).lastModified();
    QThread::msleep(20);
    Start(folder);
    ASSERT_TRUE(WaitFor([&] {
        return QFileInfo(folder.filePath(QStringLiteral("log/last.pgn"))).lastModified() != written;
    }));
    QThread::msleep(200);
    EXPECT_EQ(AutoSavedMoves(folder), 3);
}

} // namespace
