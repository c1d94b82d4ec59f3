#include "config/dmmain.h"
#include "config/program_folders.h"
#include "config/tessaly_error.h"
#include "qt_printers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A prefix laid out as an install is (bin/ and share/tessaly/), and a home folder.
class ProgramFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(Bin()));
        ASSERT_TRUE(QDir().mkpath(Share(QStringLiteral("png"))));
        ASSERT_TRUE(QDir().mkpath(Home()));
    }
    QString Bin() const { return root.filePath(QStringLiteral("prefix/bin")); }
    QString Share(const QString& name = {}) const {
        return QDir::cleanPath(root.filePath(QStringLiteral("prefix/share/tessaly/") + name));
    }
    QString Home(const QString& name = {}) const {
        return QDir::cleanPath(root.filePath(QStringLiteral("home/") + name));
    }
    QProcessEnvironment Environment(const QString& configHome = {},
                                    const QString& dataHome = {}) const {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), Home());
        if (!configHome.isEmpty())
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        if (!dataHome.isEmpty())
            environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        return environment;
    }
    static void Put(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QStringList FilesBelow(const QString& folder) {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(folder).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    QTemporaryDir root;
};

TEST_F(ProgramFoldersTest, WhereTheFilesLive) {
    const QString xdgConfig = root.filePath(QStringLiteral("xdg-config"));
    const QString xdgData = root.filePath(QStringLiteral("xdg-data"));
    const QString selfContained = root.filePath(QStringLiteral("build/bin"));
    ASSERT_TRUE(QDir().mkpath(selfContained + QStringLiteral("/png")));
    const struct {
        const char* name;
        QString program;
        QProcessEnvironment environment;
        bool writable;
        bool installed;
        QString config;
        QString data;
    } cases[] = {
        // The build tree: pictures beside the executable, writable.
        {"build tree", selfContained, Environment(xdgConfig, xdgData), true, false, selfContained,
         selfContained},
        {"read-only prefix, XDG variables", Bin(), Environment(xdgConfig, xdgData), false, true,
         xdgConfig + QStringLiteral("/tessaly"), xdgData + QStringLiteral("/tessaly")},
        {"read-only prefix, defaults", Bin(), Environment(), false, true,
         Home(QStringLiteral(".config/tessaly")), Home(QStringLiteral(".local/share/tessaly"))},
        // Relative XDG values are to be ignored.
        {"relative XDG variables", Bin(), Environment("cfg", "data"), false, true,
         Home(QStringLiteral(".config/tessaly")), Home(QStringLiteral(".local/share/tessaly"))},
        // A prefix in the home folder is writable, yet bin/ must not fill with settings.
        {"writable prefix", Bin(), Environment(xdgConfig, xdgData), true, true,
         xdgConfig + QStringLiteral("/tessaly"), xdgData + QStringLiteral("/tessaly")},
        // Even a read-only build tree cannot be written to.
        {"read-only build tree", selfContained, Environment(xdgConfig, xdgData), false, true,
         xdgConfig + QStringLiteral("/tessaly"), xdgData + QStringLiteral("/tessaly")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TProgramFolders folders =
            TProgramFolders::Resolve(c.program, c.environment, c.writable);
        EXPECT_EQ(folders.Installed(), c.installed);
        EXPECT_EQ(folders.ProgramFolder(), c.program);
        EXPECT_EQ(folders.ConfigFolder(), c.config);
        EXPECT_EQ(folders.DataFolder(), c.data);
        // The single-instance guard follows the folder that holds the settings.
        EXPECT_EQ(folders.InstanceFolder(), c.config);
        EXPECT_EQ(folders.SharedFolders().first(), c.program);
    }
}

TEST_F(ProgramFoldersTest, SharedFilesAreFoundBesideTheProgramFirstThenInShare) {
    const TProgramFolders folders = TProgramFolders::Resolve(Bin(), Environment(), false);
    Put(Share(QStringLiteral("wav/go.wav")), "share");
    Put(Share(QStringLiteral("help/index.html")), "share");
    Put(Bin() + QStringLiteral("/help/index.html"), "beside");
    EXPECT_EQ(folders.FindShared(QStringLiteral("wav/go.wav")),
              Share(QStringLiteral("wav/go.wav")));
    EXPECT_EQ(folders.FindShared(QStringLiteral("help/index.html")),
              Bin() + QStringLiteral("/help/index.html"));
    EXPECT_EQ(folders.FindShared(QStringLiteral("png")), Share(QStringLiteral("png")));
    // Found nowhere: the first place looked at, so that a message names it.
    EXPECT_EQ(folders.FindShared(QStringLiteral("nothing.png")),
              Bin() + QStringLiteral("/nothing.png"));
}

TEST_F(ProgramFoldersTest, TheShippedBookIsCopiedOnceForTheUserToEdit) {
    const TProgramFolders folders = TProgramFolders::Resolve(Bin(), Environment(), false);
    Put(Share(QStringLiteral("op_book.obk")), "shipped");
    QFile::setPermissions(Share(QStringLiteral("op_book.obk")),
                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    ASSERT_TRUE(folders.MakeFolders().isEmpty());
    ASSERT_TRUE(folders.SeedDataFile(QStringLiteral("op_book.obk")));
    const QString copy = folders.DataFile(QStringLiteral("op_book.obk"));
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << "the user's copy must be writable";
    EXPECT_EQ(file.readAll(), QByteArray("shipped"));
    file.seek(0);
    file.write("edited!");
    file.close();
    // A later start keeps the user's edits.
    ASSERT_TRUE(folders.SeedDataFile(QStringLiteral("op_book.obk")));
    QFile again(copy);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("edited!"));
    // Nothing shipped, nothing copied; a portable folder never copies.
    EXPECT_TRUE(folders.SeedDataFile(QStringLiteral("quendlew.obk")));
    EXPECT_FALSE(QFile::exists(folders.DataFile(QStringLiteral("quendlew.obk"))));
    const TProgramFolders portable = TProgramFolders::Portable(Bin());
    EXPECT_TRUE(portable.SeedDataFile(QStringLiteral("op_book.obk")));
    EXPECT_FALSE(QFile::exists(Bin() + QStringLiteral("/op_book.obk")));
}

TEST_F(ProgramFoldersTest, InstalledDataModuleWritesOnlyInTheUsersFolders) {
    const TProgramFolders folders = TProgramFolders::Resolve(Bin(), Environment(), false);
    Put(Share(QStringLiteral("op_book.obk")), "shipped");
    const QStringList prefixBefore = FilesBelow(root.filePath(QStringLiteral("prefix")));
    {
        TdmMain dm(folders);
        dm.DataModuleCreate();
        EXPECT_EQ(dm.LogFolder(), Home(QStringLiteral(".local/share/tessaly/log")));
        EXPECT_EQ(dm.DataFolder(), Home(QStringLiteral(".local/share/tessaly")));
        EXPECT_EQ(dm.FilePath(QStringLiteral("png")), Share(QStringLiteral("png")));
        EXPECT_FALSE(dm.Save({}, {}).has_value());
    }
    EXPECT_EQ(FilesBelow(root.filePath(QStringLiteral("prefix"))), prefixBefore);
    EXPECT_EQ(FilesBelow(Home()),
              (QStringList{".config", ".config/tessaly", ".config/tessaly/config2.bin",
                           ".config/tessaly/connect.bin", ".config/tessaly/lumoguicfg.ini",
                           ".local", ".local/share", ".local/share/tessaly",
                           ".local/share/tessaly/log", ".local/share/tessaly/op_book.obk"}));
}

TEST_F(ProgramFoldersTest, PortableDataModuleKeepsEverythingInItsFolder) {
    {
        TdmMain dm(Bin());
        dm.DataModuleCreate();
        EXPECT_EQ(dm.DataFolder(), Bin());
        EXPECT_FALSE(dm.Save({}, {}).has_value());
    }
    EXPECT_EQ(FilesBelow(Bin()),
              (QStringList{"config2.bin", "connect.bin", "log", "lumoguicfg.ini"}));
    EXPECT_EQ(FilesBelow(Home()), QStringList());
}

TEST_F(ProgramFoldersTest, AFolderThatCannotBeMadeIsReported) {
    // A file where the config folder's parent should be.
    Put(Home(QStringLiteral("blocked")), "not a folder");
    const TProgramFolders folders =
        TProgramFolders::Resolve(Bin(), Environment(Home(QStringLiteral("blocked")), {}), false);
    EXPECT_EQ(folders.MakeFolders(), Home(QStringLiteral("blocked/tessaly")));
    TdmMain dm(folders);
    try {
        dm.DataModuleCreate();
        FAIL() << "no error raised";
    } catch (const TessalyError& error) {
        EXPECT_TRUE(error.Message().contains(Home(QStringLiteral("blocked/tessaly"))))
            << error.Message().toStdString();
    }
}

TEST_F(ProgramFoldersTest, WritabilityIsAskedOfTheSystem) {
    EXPECT_TRUE(TProgramFolders::IsWritableFolder(Home()));
    EXPECT_FALSE(TProgramFolders::IsWritableFolder(Home(QStringLiteral("missing"))));
}

} // namespace
