#pragma once

#include "config/configdb.h"
#include "config/engine_option_store.h"
#include "config/engine_settings.h"
#include "config/interface_language.h"
#include "config/location_settings.h"
#include "config/program_folders.h"
#include "config/record_places.h"
#include "engine/enginelevel.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The books the user opened in place of the program's own (settings section "book"; an empty
// path means the default book), and whether the engine varies its book moves.
struct TBookFiles {
    QString General, Red, Black;
    bool Variety = false;
};

// The data module: every setting that outlives a run. Created before the main window and
// destroyed after it; the destruction writes the two switches back to the settings file.
class TdmMain {
    Q_DECLARE_TR_FUNCTIONS(TdmMain)

public:
    static constexpr int kBarLayoutId = kBarLayoutRowId;
    static constexpr int kDockLayoutId = kDockLayoutRowId;

    // Everything in programFolder, as in the build tree.
    explicit TdmMain(const QString& programFolder);
    explicit TdmMain(TProgramFolders folders);
    ~TdmMain();
    TdmMain(const TdmMain&) = delete;
    TdmMain& operator=(const TdmMain&) = delete;

    // The settings file's section "engine" in the folder that holds the settings, read alone
    // (for the headless tools). Messages about unreadable values are added to warnings.
    static TEngineSettings ReadEngineSettings(const QString& configFolder, QStringList& warnings);
    // The interface language the user chose (section "view", key "Language"), read before
    // anything is shown so that the first message is already in it; nullopt when the user
    // never chose or the value is unknown: the interface then follows the system.
    static std::optional<TInterfaceLanguage> ReadInterfaceLanguage(const QString& configFolder);

    // Makes the user's folders when installed, reads the settings file, opens or creates both
    // databases, loads the location rows and makes the "log" folder. Raises
    // "创建日志目录(%s)失败, %s" when that folder cannot be made, "创建目录(%s)失败, %s" for a
    // folder of the user's.
    void DataModuleCreate();

    const TProgramFolders& Folders() const { return FFolders; }
    // The folder of the executable.
    const QString& ProgramFolder() const { return FFolders.ProgramFolder(); }
    // Where the books, the auto-save file and the engine's files are written.
    const QString& DataFolder() const { return FFolders.DataFolder(); }
    // A file shipped with the program, read only: pictures, sounds, help.
    QString FilePath(const QString& name) const { return FFolders.FindShared(name); }
    QString LogFolder() const { return FFolders.DataFile(QStringLiteral("log")); }
    // The engine program with the settings file's name resolved.
    QString EngineProgram() const;

    TEngineSettings& Engine() { return FEngine; }
    const TBookFiles& BookFiles() const { return FBookFiles; }
    // Keeps the book choice, in the settings file at once.
    bool SetBookFiles(const TBookFiles& files);
    TLocationSettings& Location() { return FLocation; }
    TEngineLevel& Level() { return FLevel; }
    // Whether "config2.bin" held the program's tables at start-up.
    bool Existed() const { return FConfig.Existed(); }
    // Messages for the user about unreadable settings, gathered at start-up, to be shown once.
    const QStringList& Warnings() const { return FWarnings; }

    // The open connection to "connect.bin" (table conn, the link's schemes).
    const QString& LinkConnectionName() const { return FLinkConnection; }

    // The engine options the user set, kept in the configuration database.
    TEngineOptionStore EngineOptions() const {
        return TEngineOptionStore(FConfig.ConnectionName());
    }

    // A saved layout block, only when the configuration database existed at start-up.
    std::optional<QByteArray> RestoreLayout(int id) const;
    // Saves the two layout blocks and every location row, then closes the database. Returns
    // the message for the user when the save failed. A database that was not opened at
    // start-up (already reported then) is left as it is.
    [[nodiscard]] std::optional<QString> Save(const QByteArray& barLayout,
                                              const QByteArray& dockLayout);

    // Makes another engine the configured one, in the settings file at once.
    bool SetEngineFileName(const QString& fileName);

    // Saves the interface language for the next start, in the settings file at once.
    bool SetInterfaceLanguage(TInterfaceLanguage language);

    const TRecordPlaces& RecordPlaces() const { return FRecordPlaces; }
    // Keeps the record folder and list, in the settings file at once.
    bool SetRecordPlaces(const TRecordPlaces& places);

    // Writes "YtAuto" and "BookAuto" to the settings file (done at destruction).
    void WriteBackSwitches();

private:
    void OpenLinkDatabase();
    void ReadBookFiles();
    bool WriteSettings(const QString& section, const QList<QPair<QString, QString>>& values) const;
    void MakeFolders();
    void MakeLogFolder() const;
    void ReadRecordPlaces();

    TProgramFolders FFolders;
    TEngineSettings FEngine;
    TBookFiles FBookFiles;
    TLocationSettings FLocation;
    TEngineLevel FLevel;
    QString FLinkConnection;
    TConfigDatabase FConfig;
    QStringList FWarnings;
    bool FSwitchesWritten = false;
    bool FCreated = false;
    TRecordPlaces FRecordPlaces;
};
