#include "app/oneinstance.h"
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

TEST(OneInstanceKey, LockFileIsAPlainNameEvenForVeryLongFolders) {
    const QString key =
        OneInstance::KeyForProgram(QStringLiteral("/") + QString(300, u'a') + QStringLiteral("/t"));
    const QString name = QFileInfo(OneInstance::LockFilePath(key)).fileName();
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_FALSE(name.contains(u'/'));
}

TEST(OneInstanceLock, OneHolderPerFolderAndFreedWhenReleased) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const QString here = QStringLiteral("/games/xq/tessaly");
    const QString elsewhere = QStringLiteral("/games/other/tessaly");
    auto first = std::make_unique<OneInstance>();
    ASSERT_TRUE(first->Acquire(here));
    EXPECT_TRUE(QFile::exists(OneInstance::LockFilePath(OneInstance::KeyForProgram(here))));
    OneInstance second, third;
    EXPECT_FALSE(second.Acquire(QStringLiteral("/GAMES/XQ/other-name"))); // same folder
    EXPECT_TRUE(third.Acquire(elsewhere));
    first.reset();
    EXPECT_TRUE(second.Acquire(here));
}

// A copy of the program folder: the executable with its pictures and sounds.
bool CopyProgram(const QTemporaryDir& where) {
    const QDir source = QFileInfo(QStringLiteral(TESSALY_PROGRAM)).dir();
    if (!QFile::copy(source.filePath(QStringLiteral("tessaly")), where.filePath("tessaly")))
        return false;
    QDirIterator files(source.path(), {}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString relative = source.relativeFilePath(file);
        if (!relative.startsWith(QStringLiteral("png/")) &&
            !relative.startsWith(QStringLiteral("wav/")))
            continue;
        QDir().mkpath(QFileInfo(where.filePath(relative)).path());
        if (!QFile::copy(file, where.filePath(relative)))
            return false;
    }
    return true;
}

// Starts the real program from a copy in its own folder.
class ProgramInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        for (const QTemporaryDir* where : {&folder, &other})
            ASSERT_TRUE(CopyProgram(*where));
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
        auto* process = new QProcess;
        started.push_back(process);
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(where.path());
        process->start(where.filePath(QStringLiteral("tessaly")), arguments);
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }
    // The program is up once its data module has made the log folder.
    static bool WaitForLogFolder(const QTemporaryDir& where) {
        QElapsedTimer timer;
        timer.start();
        while (!QDir(where.filePath(QStringLiteral("log"))).exists()) {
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
        EXPECT_EQ(rows.value(0).toInt(), 6) << "every location row written";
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
