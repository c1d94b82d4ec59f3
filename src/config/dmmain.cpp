/*
 * The data module's start-up and shutdown. DataModuleCreate makes the folders, reads the engine,
 * book and records sections of the ini settings file, opens the configuration database and the
 * link database, and makes the log folder. Unreadable values and databases become messages in
 * FWarnings; a folder that cannot be made throws TessalyError. Setters update memory and write one
 * section at once through WriteSettings, which reloads the file, changes only the given keys and
 * saves it. The destructor closes both databases and, once DataModuleCreate got past opening them,
 * writes the two engine switches back a single time.
 */
#include "config/dmmain.h"

#include "config/database_file.h"
#include "config/inifile.h"
#include "config/tessaly_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

const QString kSettingsFile = QStringLiteral("lumoguicfg.ini");
const QString kConfigFile = QStringLiteral("config2.bin");
const QString kLinkFile = QStringLiteral("connect.bin");
const QString kSection = QStringLiteral("engine");
const QString kViewSection = QStringLiteral("view");
const QString kLanguageKey = QStringLiteral("Language");
const QString kRecordsSection = QStringLiteral("records");
const QString kDefaultBookFile = QStringLiteral("op_book.obk");
const QString kBookSection = QStringLiteral("book");

// Connection names are process-wide; each data module gets its own.
QString ConnectionName(const char* base, const void* owner) {
    // The owner's address in hex keeps names distinct between TdmMain objects that are alive at
    // the same time, since Qt connection names are shared across the whole process.
    return QStringLiteral("%1-%2").arg(QLatin1String(base)).arg(quintptr(owner), 0, 16);
}

// This statement has to define at least every column that LinkTables requires; otherwise a freshly
// created file would be judged Foreign at the next start and moved aside.
const QStringList kLinkCreateStatements = {QStringLiteral(
    " CREATE TABLE conn (    proj_name VARCHAR(100) NOT NULL,    title VARCHAR(100),    x "
    "INTEGER,    y INTEGER,    formx INTEGER,    formy INTEGER,    square_width INTEGER,    "
    "mask_radius INTEGER,    rk INTEGER,    ra INTEGER,    rb INTEGER,    rn INTEGER,    rr "
    "INTEGER,    rc INTEGER,    rp INTEGER,    bk INTEGER,    ba INTEGER,    bb INTEGER,    bn "
    "INTEGER,    br INTEGER,    bc INTEGER,    bp INTEGER,    PRIMARY KEY (proj_name)  ); ")};

QList<TRequiredTable> LinkTables() {
    QStringList columns = {QStringLiteral("proj_name"),
                           QStringLiteral("title"),
                           QStringLiteral("x"),
                           QStringLiteral("y"),
                           QStringLiteral("formx"),
                           QStringLiteral("formy"),
                           QStringLiteral("square_width"),
                           QStringLiteral("mask_radius")};
    // These fourteen are appended to the eight named columns, 22 in all, which is the column list
    // of the create statement.
    for (const char* piece :
         {"rk", "ra", "rb", "rn", "rr", "rc", "rp", "bk", "ba", "bb", "bn", "br", "bc", "bp"})
        columns << QLatin1String(piece);
    return {{QStringLiteral("conn"), columns}};
}

QString BadValueWarning(const QString& key, const QString& value) {
    return QCoreApplication::translate("TdmMain",
                                       "设置文件 %1 中 %2 的值 \"%3\" 无效, 已使用默认值.")
        .arg(kSettingsFile, key, value);
}

// Reads an integer the way the settings file has always stored them; false for anything else.
bool ParseInteger(const QString& text, int& value) {
    bool ok = false;
    const int parsed = text.toInt(&ok);
    // On failure the target is left untouched, so the caller's default survives; for example,
    // priority keeps 64.
    if (ok)
        value = parsed;
    return ok;
}

} // namespace

TdmMain::TdmMain(const QString& programFolder)
    : TdmMain(TProgramFolders::Portable(programFolder)) {}

TdmMain::TdmMain(TProgramFolders folders)
    : FFolders(std::move(folders)), FLinkConnection(ConnectionName("connect", this)),
      FConfig(ConnectionName("config", this)) {}

TdmMain::~TdmMain() {
    FConfig.Close();
    CloseDatabase(FLinkConnection);
    if (FCreated)
        WriteBackSwitches();
}

QString TdmMain::EngineProgram() const {
    return ResolveEngineProgram(FEngine.EngineFileName, FFolders.ProgramFolder());
}

void TdmMain::DataModuleCreate() {
    // MakeFolders can throw, and it runs before anything is read or opened.
    MakeFolders();
    FEngine = ReadEngineSettings(FFolders.ConfigFolder(), FWarnings);
    ReadBookFiles();
    // A freshly created file holds no rows, so FLocation and FLevel keep their defaults.
    if (FConfig.Open(FFolders.ConfigFile(kConfigFile), FWarnings) && FConfig.Existed())
        FConfig.LoadLocation(FLocation, FLevel, FWarnings);
    FLevel.UpdateByoyomiThreshold();
    FLevel.Describe();
    OpenLinkDatabase();
    // This is set before MakeLogFolder, so even when the log folder throws, the destructor still
    // writes the switches back.
    FCreated = true;
    MakeLogFolder();
    ReadRecordPlaces();
}

TEngineSettings TdmMain::ReadEngineSettings(const QString& configFolder, QStringList& warnings) {
    TEngineSettings engine;
    TIniFile ini;
    // A missing or unloadable file gives one warning, and every engine setting keeps its default.
    if (!ini.Load(QDir(configFolder).filePath(kSettingsFile))) {
        warnings << tr("无法读取设置文件 %1, 使用默认设置.").arg(kSettingsFile);
        return engine;
    }
    const auto readText = [&](const char* key) { return ini.Value(kSection, QLatin1String(key)); };
    // An absent key keeps the default silently, a non-integer keeps it with a warning, and any
    // nonzero integer turns the switch on: "2" gives true, "0" gives false.
    const auto readSwitch = [&](const char* key, bool& target) {
        const std::optional<QString> text = readText(key);
        int value = 0;
        if (!text)
            return;
        if (ParseInteger(*text, value))
            target = value != 0;
        else
            warnings << BadValueWarning(QLatin1String(key), *text);
    };

    if (const std::optional<QString> name = readText("EngineFileName"); name && !name->isEmpty())
        engine.EngineFileName = *name;
    // 64 stands both when the key is absent and when its value is invalid.
    // EnginePriorityFromSetting maps everything except 2 and 3 to Idle, so 64 becomes Idle.
    int priority = 64;
    if (const std::optional<QString> text = readText("EnginePriority");
        text && !ParseInteger(*text, priority))
        warnings << BadValueWarning(QStringLiteral("EnginePriority"), *text);
    engine.EnginePriority = EnginePriorityFromSetting(priority);
    readSwitch("YtAuto", engine.YtAuto);
    readSwitch("BookAuto", engine.BookAuto);
    readSwitch("DebugLog", engine.DebugLog);
    readSwitch("AllowMoveGear", engine.AllowMoveGear);
    // On an unknown name EngineProtocolFromText leaves engine.EngineProtocol unchanged, so the
    // default protocol stays.
    if (const std::optional<QString> text = readText("EngineProtocol");
        text && !EngineProtocolFromText(*text, engine.EngineProtocol))
        warnings << BadValueWarning(QStringLiteral("EngineProtocol"), *text);
    return engine;
}

void TdmMain::OpenLinkDatabase() {
    const QString path = FFolders.ConfigFile(kLinkFile);
    const TDatabaseFileResult result =
        OpenDatabaseFile(path, FLinkConnection, kLinkCreateStatements, LinkTables());
    // Several results can be set at once, for example a file kept aside followed by a failed
    // creation, and each one adds its own message.
    if (!result.KeptCopy.isEmpty())
        FWarnings << tr("连接方案数据库 %1 无法读取, 已另存为 %2.").arg(path, result.KeptCopy);
    if (!result.Unreadable.isEmpty())
        FWarnings << tr("连接方案数据库 %1 正被其他程序使用或无法读取 (%2). "
                        "文件未作改动; 本次没有连接方案.")
                         .arg(path, result.Unreadable);
    if (!result.Error.isEmpty())
        FWarnings << tr("无法创建连接方案数据库 %1: %2").arg(path, result.Error);
    // Without a usable database the connection is removed altogether. A file that was only kept
    // aside leaves the fresh database open.
    if (!result.Unreadable.isEmpty() || !result.Error.isEmpty())
        CloseDatabase(FLinkConnection);
}

void TdmMain::MakeFolders() {
    if (const QString failed = FFolders.MakeFolders(); !failed.isEmpty())
        throw TessalyError(
            tr("创建目录(%1)失败, %2").arg(failed, QString::fromLocal8Bit(std::strerror(errno))));
    // The installed default book is read-only; the user edits a copy of it.
    if (!FFolders.SeedDataFile(kDefaultBookFile))
        FWarnings << tr("无法复制开局库 %1 到 %2.")
                         .arg(FFolders.FindShared(kDefaultBookFile), FFolders.DataFolder());
}

void TdmMain::MakeLogFolder() const {
    const QString folder = LogFolder();
    // An existing directory is accepted. mkdir makes only the last path part, so it fails when the
    // parent is missing; the mode is still reduced by the umask.
    if (QFileInfo(folder).isDir())
        return;
    if (::mkdir(QFile::encodeName(folder).constData(), 0755) != 0)
        throw TessalyError(tr("创建日志目录(%1)失败, %2")
                               .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
}

std::optional<QByteArray> TdmMain::RestoreLayout(int id) const {
    // A database created during this run holds no saved layouts; nullopt lets the caller keep its
    // own layout.
    if (!FConfig.Existed())
        return std::nullopt;
    return FConfig.Layout(id);
}

std::optional<QString> TdmMain::Save(const QByteArray& barLayout, const QByteArray& dockLayout) {
    // A database left alone at start-up was announced then; writing this run's defaults over
    // it would lose the settings it holds.
    if (!FConfig.IsOpen())
        return std::nullopt;
    // FLocation and FLevel are passed by value. The database is closed whether or not the save
    // worked.
    const bool saved = FConfig.Save(barLayout, dockLayout, FLocation, FLevel);
    const QString error = FConfig.LastError();
    FConfig.Close();
    if (saved)
        return std::nullopt;
    return tr("无法保存设置到配置数据库 %1: %2").arg(FFolders.ConfigFile(kConfigFile), error);
}

void TdmMain::ReadBookFiles() {
    TIniFile ini;
    if (!ini.Load(FFolders.ConfigFile(kSettingsFile)))
        return; // reported with the engine settings
    const auto text = [&](const char* key) {
        return ini.Value(kBookSection, QLatin1String(key)).value_or(QString());
    };
    FBookFiles.General = text("General");
    FBookFiles.Red = text("Red");
    FBookFiles.Black = text("Black");
    // Only the exact text "1" turns Variety on; unlike the engine switches, "2" or " 1" count as
    // off.
    FBookFiles.Variety = text("Variety") == u"1";
}

bool TdmMain::SetBookFiles(const TBookFiles& files) {
    // Memory is updated even when the write fails; the return value only tells whether the file
    // was saved.
    FBookFiles = files;
    return WriteSettings(
        kBookSection,
        {{QStringLiteral("General"), files.General},
         {QStringLiteral("Red"), files.Red},
         {QStringLiteral("Black"), files.Black},
         {QStringLiteral("Variety"), files.Variety ? QStringLiteral("1") : QStringLiteral("0")}});
}

bool TdmMain::SetEngineFileName(const QString& fileName) {
    FEngine.EngineFileName = fileName;
    return WriteSettings(kSection, {{QStringLiteral("EngineFileName"), fileName}});
}

std::optional<TInterfaceLanguage> TdmMain::ReadInterfaceLanguage(const QString& configFolder) {
    TIniFile ini;
    if (!ini.Load(QDir(configFolder).filePath(kSettingsFile)))
        return std::nullopt; // reported with the engine settings
    const std::optional<QString> text = ini.Value(kViewSection, kLanguageKey);
    return text ? InterfaceLanguageFromText(*text) : std::nullopt;
}

bool TdmMain::SetInterfaceLanguage(TInterfaceLanguage language) {
    return WriteSettings(kViewSection, {{kLanguageKey, InterfaceLanguageText(language)}});
}

bool TdmMain::WriteSettings(const QString& section,
                            const QList<QPair<QString, QString>>& values) const {
    const QString path = FFolders.ConfigFile(kSettingsFile);
    TIniFile ini;
    // A file that cannot be loaded is copied aside before it is overwritten, so its old content
    // survives in the .damaged- copy. Nothing is written only when neither the load nor the copy
    // works.
    if (!ini.Load(path) && KeepCopyAside(path, false).isEmpty())
        return false; // neither readable nor copyable: leave it as it is
    for (const auto& [key, value] : values)
        ini.SetValue(section, key, value);
    return ini.Save(path);
}

void TdmMain::WriteBackSwitches() {
    if (FSwitchesWritten)
        return;
    // The flag is set before writing, so a failed write is not retried, and an explicit call
    // followed by the destructor writes only once.
    FSwitchesWritten = true;
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    WriteSettings(kSection, {{QStringLiteral("YtAuto"), flag(FEngine.YtAuto)},
                             {QStringLiteral("BookAuto"), flag(FEngine.BookAuto)}});
}

void TdmMain::ReadRecordPlaces() {
    TIniFile ini;
    if (!ini.Load(FFolders.ConfigFile(kSettingsFile)))
        return; // reported with the engine settings
    // An absent key reaches FromValues as an empty string.
    FRecordPlaces = TRecordPlaces::FromValues(
        [&](const QString& key) { return ini.Value(kRecordsSection, key).value_or(QString()); });
}

bool TdmMain::SetRecordPlaces(const TRecordPlaces& places) {
    FRecordPlaces = places;
    return WriteSettings(kRecordsSection, places.Values());
}
