#include "qt_printers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

// The user the installed program runs as when the tests run as root, for whom no permission
// bit stops a write: nobody, through setpriv.
constexpr uid_t kOtherUser = 65534;

QStringList FilesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Takes the write bits off (or gives the owner's back to) a folder and everything below it.
void SetWritable(const QString& folder, bool writable) {
    QStringList paths = FilesBelow(folder);
    for (QString& path : paths)
        path = QDir(folder).filePath(path);
    paths << folder;
    for (const QString& path : paths) {
        QFile::Permissions mode = QFile::permissions(path);
        mode &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
        if (writable)
            mode |= QFile::WriteOwner | QFile::WriteUser;
        QFile::setPermissions(path, mode);
    }
}

// The program installed with `cmake --install` into a temporary prefix, once for the suite.
class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = std::make_unique<QTemporaryDir>();
        prefix = root->filePath(QStringLiteral("prefix"));
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(TESSALY_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(TESSALY_BUILD_DIR),
                       QStringLiteral("--prefix"), prefix});
        installed = install.waitForFinished(120000) &&
                    install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
        installOutput = QString::fromLocal8Bit(install.readAll());
    }
    static void TearDownTestSuite() {
        if (root)
            SetWritable(root->path(), true);
        root.reset();
    }
    void SetUp() override { ASSERT_TRUE(installed) << installOutput.toStdString(); }
    static QString Installed(const QString& name) { return QDir(prefix).filePath(name); }

    static inline std::unique_ptr<QTemporaryDir> root;
    static inline QString prefix;
    static inline bool installed = false;
    static inline QString installOutput;
};

TEST_F(InstallTest, PutsTheProgramsAndTheirFilesUnderThePrefix) {
    for (const char* name :
         {"bin/tessaly", "bin/tessaly-cli", "share/tessaly/png/large/rk.png",
          "share/tessaly/png/small/board@2x.png", "share/tessaly/png/bg/bg1.png",
          "share/tessaly/wav/go.wav", "share/tessaly/help/zh/index.html",
          "share/tessaly/help/en/index.html",
          "share/applications/tessaly.desktop", "share/icons/hicolor/16x16/apps/tessaly.png",
          "share/icons/hicolor/48x48/apps/tessaly.png",
          "share/icons/hicolor/256x256/apps/tessaly.png"})
        EXPECT_TRUE(QFileInfo(Installed(QString::fromLatin1(name))).isFile()) << name;
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("bin/tessaly"))).isExecutable());
    // The book is installed when the build has one.
    EXPECT_EQ(QFileInfo::exists(Installed(QStringLiteral("share/tessaly/op_book.obk"))),
              QFileInfo::exists(QStringLiteral(TESSALY_PROGRAM_DIR "/op_book.obk")));
    // Nothing the program writes is shipped.
    for (const char* name : {"bin/config2.bin", "bin/connect.bin", "bin/lumoguicfg.ini", "bin/png"})
        EXPECT_FALSE(QFileInfo::exists(Installed(QString::fromLatin1(name)))) << name;
}

TEST_F(InstallTest, DesktopEntryIsValid) {
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(validator, {Installed(QStringLiteral("share/applications/tessaly.desktop"))});
    ASSERT_TRUE(validate.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(validate.readAll());
    EXPECT_EQ(validate.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(output.trimmed(), QString()) << "warnings or hints";

    QFile entry(Installed(QStringLiteral("share/applications/tessaly.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    for (const char* line : {"Name=Tessaly\n", "Exec=tessaly %f\n", "Icon=tessaly\n",
                             "Categories=Game;BoardGame;\n", "Comment="})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line;
    EXPECT_TRUE(text.contains(QStringLiteral("Comment[zh_CN]=")));
}

// Started from a read-only prefix with a fresh home folder, the program keeps every file it
// writes in the XDG folders and leaves the prefix as it was.
TEST_F(InstallTest, ReadOnlyInstallKeepsItsFilesInTheUsersFolders) {
    const bool asRoot = ::geteuid() == 0;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (asRoot && setpriv.isEmpty())
        GTEST_SKIP() << "running as root, where nothing is read-only, and setpriv is missing";
    const QDir where(root->path());
    const QString home = where.filePath(QStringLiteral("home"));
    const QString runtime = where.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetWritable(prefix, false);
    const QStringList prefixBefore = FilesBelow(prefix);
    if (asRoot) {
        // The other user reaches the prefix and owns the home and runtime folders.
        QFile::setPermissions(where.path(), QFile::permissions(where.path()) | QFile::ReadOther |
                                                QFile::ExeOther | QFile::ReadGroup |
                                                QFile::ExeGroup);
        for (const QString& folder : {home, runtime})
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kOtherUser, kOtherUser), 0);
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TESSALY_TRACE_STARTUP"), QStringLiteral("1"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(home);
    const QString executable = Installed(QStringLiteral("bin/tessaly"));
    if (asRoot)
        program.start(setpriv,
                      {QStringLiteral("--reuid=%1").arg(kOtherUser),
                       QStringLiteral("--regid=%1").arg(kOtherUser),
                       QStringLiteral("--clear-groups"), QStringLiteral("--"), executable});
    else
        program.start(executable, {});
    ASSERT_TRUE(program.waitForStarted(10000));
    QByteArray errors;
    const bool ready = QTest::qWaitFor(
        [&] {
            errors += program.readAllStandardError();
            return errors.contains("tessaly: engine ready") ||
                   program.state() == QProcess::NotRunning;
        },
        60000);
    const bool running = program.state() == QProcess::Running;
    // SIGTERM closes the window in order, which saves the settings.
    program.terminate();
    const bool ended = program.waitForFinished(15000);
    if (!ended)
        program.kill();
    errors += program.readAllStandardError();
    ASSERT_TRUE(ready && running) << "the program did not come up: " << errors.toStdString();
    ASSERT_TRUE(ended) << "the program did not end on SIGTERM";
    EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();

    EXPECT_EQ(FilesBelow(prefix), prefixBefore) << "the program wrote into its prefix";
    const QDir config(QDir(home).filePath(QStringLiteral(".config/tessaly")));
    const QDir data(QDir(home).filePath(QStringLiteral(".local/share/tessaly")));
    for (const char* name : {"lumoguicfg.ini", "config2.bin", "connect.bin"})
        EXPECT_TRUE(QFileInfo(config.filePath(QString::fromLatin1(name))).isFile()) << name;
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("log"))).isDir());
    EXPECT_EQ(QFileInfo::exists(data.filePath(QStringLiteral("op_book.obk"))),
              QFileInfo::exists(Installed(QStringLiteral("share/tessaly/op_book.obk"))));
    // The close saved the window's rows there.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "installed");
        db.setDatabaseName(config.filePath(QStringLiteral("config2.bin")));
        ASSERT_TRUE(db.open());
        QSqlQuery row(db);
        ASSERT_TRUE(row.exec(QStringLiteral("SELECT int3, int4 FROM location WHERE id = 1001")));
        ASSERT_TRUE(row.next()) << "no window row saved";
        EXPECT_GT(row.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("installed"));
}

} // namespace
