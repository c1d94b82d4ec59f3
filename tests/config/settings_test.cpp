#include "config/dmmain.h"
#include "config/engine_settings.h"
#include "config/inifile.h"
#include "config/tessaly_error.h"
#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProgramFolderTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    void Put(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Contents(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList DamagedCopies(const QString& name) const {
        return QDir(dir.path()).entryList({name + QStringLiteral(".damaged-*")});
    }

    QTemporaryDir dir;
};

using EngineSettingsTest = ProgramFolderTest;
using ConfigDatabaseTest = ProgramFolderTest;

TEST(EnginePriority, MapsTwoAndThreeAndEverythingElseToIdle) {
    const struct {
        int setting;
        TEnginePriority expected;
    } cases[] = {{3, TEnginePriority::Normal}, {2, TEnginePriority::BelowNormal},
                 {0, TEnginePriority::Idle},   {1, TEnginePriority::Idle},
                 {4, TEnginePriority::Idle},   {64, TEnginePriority::Idle},
                 {-2, TEnginePriority::Idle}};
    for (const auto& c : cases)
        EXPECT_EQ(EnginePriorityFromSetting(c.setting), c.expected) << c.setting;
    EXPECT_GT(NiceValue(TEnginePriority::Idle), NiceValue(TEnginePriority::BelowNormal));
    EXPECT_GT(NiceValue(TEnginePriority::BelowNormal), NiceValue(TEnginePriority::Normal));
}

TEST_F(EngineSettingsTest, MissingFileGivesTheDefaults) {
    TdmMain dm(dir.path());
    dm.DataModuleCreate();
    const TEngineSettings& engine = dm.Engine();
    EXPECT_EQ(engine.EngineFileName, QStringLiteral("fairy-stockfish"));
    EXPECT_EQ(engine.EnginePriority, TEnginePriority::Idle);
    EXPECT_TRUE(engine.YtAuto);
    EXPECT_FALSE(engine.BookAuto);
    EXPECT_FALSE(engine.DebugLog);
    EXPECT_FALSE(engine.AllowMoveGear);
    EXPECT_EQ(engine.EngineProtocol, TEngineProtocol::Auto);
    EXPECT_TRUE(dm.Warnings().isEmpty());
}

TEST_F(EngineSettingsTest, ReadsKeysWithoutRegardToCase) {
    Put(QStringLiteral("lumoguicfg.ini"),
        "; comment\r\n[Engine]\r\nenginefilename = engines/pika\r\nEnginePriority=3\r\n"
        "YtAuto=0\r\nBookAuto=1\r\nDebugLog=1\r\nAllowMoveGear=5\r\nEngineProtocol=UCI\r\n");
    TdmMain dm(dir.path());
    dm.DataModuleCreate();
    const TEngineSettings& engine = dm.Engine();
    EXPECT_EQ(engine.EngineFileName, QStringLiteral("engines/pika"));
    EXPECT_EQ(engine.EnginePriority, TEnginePriority::Normal);
    EXPECT_FALSE(engine.YtAuto);
    EXPECT_TRUE(engine.BookAuto);
    EXPECT_TRUE(engine.DebugLog);
    EXPECT_TRUE(engine.AllowMoveGear);
    EXPECT_EQ(engine.EngineProtocol, TEngineProtocol::Uci);
    EXPECT_EQ(dm.EngineProgram(), dir.filePath(QStringLiteral("engines/pika")));
}

TEST_F(EngineSettingsTest, GarbageValuesKeepDefaultsAndWarnOnce) {
    Put(QStringLiteral("lumoguicfg.ini"),
        "[engine]\nEnginePriority=high\nYtAuto=yes please\nEngineProtocol=telepathy\n");
    TdmMain dm(dir.path());
    dm.DataModuleCreate();
    EXPECT_EQ(dm.Engine().EnginePriority, TEnginePriority::Idle);
    EXPECT_TRUE(dm.Engine().YtAuto);
    EXPECT_EQ(dm.Engine().EngineProtocol, TEngineProtocol::Auto);
    ASSERT_EQ(dm.Warnings().size(), 3);
    EXPECT_TRUE(dm.Warnings()[0].contains(QStringLiteral("EnginePriority")));
}

TEST_F(EngineSettingsTest, EndOfRunWritesOnlyTheTwoSwitches) {
    const QByteArray original = "; keep me\n[engine]\nEngineFileName=my engine\nYtAuto=1\n\n"
                                "[other]\nx=1\n";
    Put(QStringLiteral("lumoguicfg.ini"), original);
    {
        TdmMain dm(dir.path());
        dm.DataModuleCreate();
        dm.Engine().YtAuto = false;
        dm.Engine().BookAuto = true;
    }
    EXPECT_EQ(Contents(QStringLiteral("lumoguicfg.ini")),
              QByteArray("; keep me\n[engine]\nEngineFileName=my engine\nYtAuto=0\n"
                         "BookAuto=1\n\n[other]\nx=1\n"));
}

TEST_F(EngineSettingsTest, EndOfRunCreatesTheFileWhenMissing) {
    {
        TdmMain dm(dir.path());
        dm.DataModuleCreate();
    }
    TIniFile ini;
    ASSERT_TRUE(ini.Load(Path(QStringLiteral("lumoguicfg.ini"))));
    EXPECT_EQ(ini.Value(QStringLiteral("engine"), QStringLiteral("YtAuto")), QStringLiteral("1"));
    EXPECT_EQ(ini.Value(QStringLiteral("engine"), QStringLiteral("BookAuto")), QStringLiteral("0"));
}

// The interface language is read before the data module exists and written at once when the
// user chooses, beside the engine section, which stays as it was.
TEST_F(EngineSettingsTest, InterfaceLanguageIsSavedAndReadBack) {
    const QByteArray engine = "[engine]\nEngineFileName=my engine\n";
    Put(QStringLiteral("lumoguicfg.ini"), engine);
    EXPECT_EQ(TdmMain::ReadInterfaceLanguage(dir.path()), std::nullopt);
    TdmMain dm(dir.path());
    dm.DataModuleCreate();
    ASSERT_TRUE(dm.SetInterfaceLanguage(TInterfaceLanguage::English));
    EXPECT_EQ(TdmMain::ReadInterfaceLanguage(dir.path()), TInterfaceLanguage::English);
    ASSERT_TRUE(dm.SetInterfaceLanguage(TInterfaceLanguage::Chinese));
    EXPECT_EQ(TdmMain::ReadInterfaceLanguage(dir.path()), TInterfaceLanguage::Chinese);
    EXPECT_EQ(Contents(QStringLiteral("lumoguicfg.ini")), engine + "[view]\nLanguage=zh\n");

    // A value the program does not know leaves the choice to the system.
    Put(QStringLiteral("lumoguicfg.ini"), "[view]\nLanguage=klingon\n");
    EXPECT_EQ(TdmMain::ReadInterfaceLanguage(dir.path()), std::nullopt);
}

TEST_F(EngineSettingsTest, GbEncodedFileStaysGb) {
    // "EngineFileName=象棋" in GB18030, as a settings file written on a Chinese system is.
    const QByteArray gbName = "\xcf\xf3\xc6\xe5";
    Put(QStringLiteral("lumoguicfg.ini"), "[engine]\r\nEngineFileName=" + gbName + "\r\n");
    {
        TdmMain dm(dir.path());
        dm.DataModuleCreate();
        EXPECT_EQ(dm.Engine().EngineFileName, QStringLiteral("象棋"));
    }
    EXPECT_EQ(Contents(QStringLiteral("lumoguicfg.ini")),
              "[engine]\r\nEngineFileName=" + gbName + "\r\nYtAuto=1\r\nBookAuto=0\r\n");
}

TEST_F(EngineSettingsTest, EngineProgramResolution) {
    Put(QStringLiteral("localengine"), "#!/bin/sh\n");
    EXPECT_EQ(ResolveEngineProgram(QStringLiteral("/opt/x/engine"), dir.path()),
              QStringLiteral("/opt/x/engine"));
    EXPECT_EQ(ResolveEngineProgram(QStringLiteral("localengine"), dir.path()),
              Path(QStringLiteral("localengine")));
    EXPECT_EQ(ResolveEngineProgram(QStringLiteral("sub/engine"), dir.path()),
              Path(QStringLiteral("sub/engine")));
    // A bare name not in the program folder comes from the PATH.
    EXPECT_EQ(ResolveEngineProgram(QStringLiteral("sh"), dir.path()).section(u'/', -1),
              QStringLiteral("sh"));
    EXPECT_TRUE(ResolveEngineProgram(QStringLiteral("sh"), dir.path()).startsWith(u'/'));
    // Nothing found anywhere: the program folder's path, so that errors name it.
    EXPECT_EQ(ResolveEngineProgram(QStringLiteral("no-such-engine-xyz"), dir.path()),
              Path(QStringLiteral("no-such-engine-xyz")));
}

TEST_F(ConfigDatabaseTest, FirstStartCreatesTablesAndUsesDefaults) {
    TdmMain dm(dir.path());
    dm.DataModuleCreate();
    EXPECT_FALSE(dm.Existed());
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("config2.bin"))));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("connect.bin"))));
    EXPECT_TRUE(QDir(Path(QStringLiteral("log"))).exists());
    EXPECT_EQ(dm.Location(), TLocationSettings{});
    EXPECT_EQ(dm.Location().MainWidth, 780);
    EXPECT_EQ(dm.Location().MainHeight, 540);
    EXPECT_EQ(dm.Level().Depth, 8);
    EXPECT_EQ(dm.Level().ByoyomiThreshold, 60 * 6000);
    EXPECT_EQ(dm.Level().Description, QStringLiteral("每步搜索 8 层，不限时"));
    EXPECT_FALSE(dm.RestoreLayout(TdmMain::kBarLayoutId).has_value());
}

TEST_F(ConfigDatabaseTest, SaveThenLoadRoundTripsEveryRowAndBothLayouts) {
    TLocationSettings saved;
    saved.MainLeft = -5;
    saved.MainTop = 7;
    saved.MainWidth = 1024;
    saved.MainHeight = 700;
    saved.MainState = 2;
    saved.BoardSize = 2;
    saved.ClockPanelLeft = 11;
    saved.LineBoardTop = 13;
    saved.ClockPanelVisible = true;
    saved.WindowStyle = 1;
    saved.Background = 3;
    saved.MoveSound = true;
    saved.BoardReversed = true;
    saved.AlwaysOnTop = true;
    saved.Ponder = true;
    saved.OwnBook = false;
    saved.MoveHints = false;
    saved.MoveLimit = 100;
    saved.LoseOnTime = false;
    saved.AdjudicateResign = true;
    saved.ResignScore = 600;
    saved.ResignMoves = 4;
    saved.AdjudicateDraw = true;
    saved.DrawScore = 20;
    saved.DrawMoves = 8;
    saved.DrawFromMove = 30;
    saved.GridFilterActive = false;
    saved.GridFilterValue = 12;
    saved.LinkScanFrequency = 3;
    saved.LinkMoveDelay = 0;
    saved.LinkMoveType = 2;
    saved.LinkScheme = QStringLiteral("天天象棋");
    saved.WindowSaved = true; // as read back
    TEngineLevel level;
    level.Kind = TEngineLevel::TimePerGame;
    level.Depth = 20;
    level.MoveTime = 9;
    level.Byoyomi = 30;
    level.GameTime = 5;
    level.Increment = 3;
    level.OperatingTime = 2;
    level.TimeOut = 40;
    const QByteArray bars("\x00\x01\xff", 3), docks("docks");
    {
        TdmMain dm(dir.path());
        dm.DataModuleCreate();
        dm.Location() = saved;
        dm.Location().LinkScheme = QStringLiteral("  天天象棋 ");
        dm.Level() = level;
        EXPECT_EQ(dm.Save(bars, docks), std::nullopt);
    }
    TdmMain dm(dir.path());
    dm.DataModuleCreate();
    EXPECT_TRUE(dm.Existed());
    EXPECT_EQ(dm.Location(), saved);
    level.UpdateByoyomiThreshold();
    level.Describe();
    EXPECT_EQ(dm.Level(), level);
    EXPECT_EQ(dm.Level().ByoyomiThreshold, 180000);
    EXPECT_EQ(dm.RestoreLayout(TdmMain::kBarLayoutId), bars);
    EXPECT_EQ(dm.RestoreLayout(TdmMain::kDockLayoutId), docks);
}

TEST_F(ConfigDatabaseTest, MissingRowOrBadValueKeepsOnlyItsOwnDefaults) {
    {
        TdmMain dm(dir.path());
        dm.DataModuleCreate();
        dm.Location().BoardSize = 1;
        dm.Location().LinkMoveType = 2;
        dm.Location().MoveHints = false;
        dm.Level().Depth = 12;
        EXPECT_EQ(dm.Save({}, {}), std::nullopt);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "edit");
        db.setDatabaseName(Path(QStringLiteral("config2.bin")));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("DELETE FROM location WHERE id = 5001")));
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE location SET int6 = 9 WHERE id = 1001")));
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE location SET int3 = 'x' WHERE id = 3001")));
        // A row written before the move hints had a column: int8 empty.
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE location SET int8 = NULL WHERE id = 2001")));
        // A resign score of 5 centipawns would end games at once.
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE location SET int2 = 5 WHERE id = 2002")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("edit"));
    TdmMain dm(dir.path());
    dm.DataModuleCreate();
    EXPECT_EQ(dm.Location().LinkMoveType, 0); // row 5001 gone: its default
    EXPECT_EQ(dm.Location().BoardSize, 0);    // 9 is no board size: default, with a warning
    EXPECT_EQ(dm.Level().Depth, 12);          // the rest of row 3001 still read
    EXPECT_EQ(dm.Level().MoveTime, 3);
    EXPECT_TRUE(dm.Location().MoveHints) << "an empty column is the default, on";
    EXPECT_EQ(dm.Location().ResignScore, 1000);
    EXPECT_EQ(dm.Warnings().size(), 3);
}

TEST_F(ConfigDatabaseTest, UnreadableFilesAreKeptAsideNotOverwritten) {
    const struct {
        const char* file;
        QByteArray bytes;
    } cases[] = {
        {"config2.bin", "this is not a database at all, just some text that got here"},
        {"connect.bin", QByteArray(4096, '\x5a')},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const QString name = QLatin1String(c.file);
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        TdmMain dm(folder.path());
        dm.DataModuleCreate();
        EXPECT_FALSE(dm.Existed());
        ASSERT_EQ(dm.Warnings().size(), 1) << c.file;
        const QStringList copies =
            QDir(folder.path()).entryList({name + QStringLiteral(".damaged-*")});
        ASSERT_EQ(copies.size(), 1) << c.file;
        QFile copy(folder.filePath(copies.front()));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), c.bytes);
        EXPECT_EQ(dm.Location(), TLocationSettings{});
    }
}

TEST_F(ConfigDatabaseTest, DatabaseOfSomethingElseIsKeptAside) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
        db.setDatabaseName(Path(QStringLiteral("config2.bin")));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE photos (id INTEGER, data BLOB)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    TdmMain dm(dir.path());
    dm.DataModuleCreate();
    EXPECT_FALSE(dm.Existed());
    EXPECT_EQ(DamagedCopies(QStringLiteral("config2.bin")).size(), 1);
    EXPECT_EQ(dm.Save({}, {}), std::nullopt);
    TdmMain again(dir.path());
    again.DataModuleCreate();
    EXPECT_TRUE(again.Existed());
    EXPECT_TRUE(again.Warnings().isEmpty());
}

TEST_F(ConfigDatabaseTest, WindowRowIsKnownOnlyOnceSaved) {
    {
        TdmMain first(dir.path()); // a run that never reached its close
        first.DataModuleCreate();
        EXPECT_FALSE(first.Location().WindowSaved);
    }
    TdmMain second(dir.path());
    second.DataModuleCreate();
    EXPECT_TRUE(second.Existed());
    EXPECT_FALSE(second.Location().WindowSaved) << "the database holds no row 1001 yet";
    EXPECT_EQ(second.Save({}, {}), std::nullopt);
    TdmMain third(dir.path());
    third.DataModuleCreate();
    EXPECT_TRUE(third.Location().WindowSaved);
}

// A second connection to a program database, as another program holding it would have.
class OtherConnection {
public:
    explicit OtherConnection(const QString& path) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        EXPECT_TRUE(db.open());
    }
    ~OtherConnection() {
        QSqlDatabase::database(kName).close();
        QSqlDatabase::removeDatabase(kName);
    }
    bool Exec(const QString& statement) {
        QSqlQuery query(QSqlDatabase::database(kName));
        const bool done = query.exec(statement);
        EXPECT_TRUE(done) << query.lastError().text().toStdString();
        return done;
    }

private:
    static inline const QString kName = QStringLiteral("other-program");
};

// Saves a recognisable setting, so that a test can tell whether it survived.
void SaveBoardSize(const QString& folder, int size) {
    TdmMain dm(folder);
    dm.DataModuleCreate();
    dm.Location().BoardSize = size;
    EXPECT_EQ(dm.Save({}, {}), std::nullopt);
}

TEST_F(ConfigDatabaseTest, BusyOrUnreadableFileIsLeftAloneWithAMessage) {
    SaveBoardSize(dir.path(), 2);
    const QByteArray saved = Contents(QStringLiteral("config2.bin"));
    {
        OtherConnection other(Path(QStringLiteral("config2.bin")));
        ASSERT_TRUE(other.Exec(QStringLiteral("BEGIN EXCLUSIVE")));
        TdmMain dm(dir.path());
        dm.DataModuleCreate();
        EXPECT_EQ(dm.Location().BoardSize, 0) << "nothing could be read: defaults";
        ASSERT_EQ(dm.Warnings().size(), 1);
        EXPECT_TRUE(dm.Warnings().front().contains(QStringLiteral("正被其他程序使用或无法读取")))
            << dm.Warnings().front().toStdString();
        EXPECT_EQ(dm.Save({}, {}), std::nullopt) << "announced at start, not saved over";
        other.Exec(QStringLiteral("ROLLBACK"));
    }
    EXPECT_TRUE(DamagedCopies(QStringLiteral("config2.bin")).isEmpty());
    EXPECT_TRUE(Contents(QStringLiteral("config2.bin")) == saved) << "the file was changed";
    TdmMain later(dir.path());
    later.DataModuleCreate();
    EXPECT_TRUE(later.Existed());
    EXPECT_EQ(later.Location().BoardSize, 2) << "the saved settings were kept";

    // A folder where the file should be cannot be opened at all; it stays too.
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("config2.bin")));
    TdmMain blocked(folder.path());
    blocked.DataModuleCreate();
    EXPECT_EQ(blocked.Warnings().size(), 1);
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("config2.bin"))).isDir());
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("*.damaged-*")}).isEmpty());
}

TEST_F(ConfigDatabaseTest, FailedSaveIsReportedAndChangesNothing) {
    SaveBoardSize(dir.path(), 1);
    TdmMain dm(dir.path());
    dm.DataModuleCreate();
    dm.Location().BoardSize = 2;
    dm.Location().LinkScheme = QStringLiteral("changed");
    OtherConnection other(Path(QStringLiteral("config2.bin")));
    ASSERT_TRUE(other.Exec(QStringLiteral("BEGIN EXCLUSIVE")));
    const std::optional<QString> error = dm.Save(QByteArray("bars"), QByteArray("docks"));
    other.Exec(QStringLiteral("ROLLBACK"));
    ASSERT_TRUE(error.has_value()) << "a save that did not happen must say so";
    EXPECT_TRUE(error->contains(Path(QStringLiteral("config2.bin")))) << error->toStdString();

    TdmMain later(dir.path());
    later.DataModuleCreate();
    EXPECT_EQ(later.Location().BoardSize, 1);
    EXPECT_EQ(later.RestoreLayout(TdmMain::kBarLayoutId), QByteArray()) << "all or nothing";
}

TEST_F(ConfigDatabaseTest, LogFolderThatCannotBeMadeRaisesTheFixedMessage) {
    Put(QStringLiteral("log"), "a file where the folder should be");
    TdmMain dm(dir.path());
    try {
        dm.DataModuleCreate();
        FAIL() << "a log folder that cannot be made must raise";
    } catch (const TessalyError& error) {
        EXPECT_TRUE(error.Message().startsWith(
            QStringLiteral("创建日志目录(%1)失败, ").arg(Path(QStringLiteral("log")))))
            << error.Message().toStdString();
    }
}

} // namespace
