#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Where the program's files live. A program folder that is writable and holds its pictures (the
// build tree, a copy unpacked somewhere) keeps everything beside the executable. Otherwise the
// program is installed: the files it writes go to the XDG folders of the user, and the files it
// only reads are found beside the executable or in the installed share folder.
class TProgramFolders {
public:
    // Everything in one folder, as in the build tree.
    static TProgramFolders Portable(const QString& programFolder);
    // Decides for the executable's folder from the process environment.
    static TProgramFolders Resolve(const QString& programFolder);
    // The same decision with its inputs given, so that it is tested without changing the process.
    static TProgramFolders Resolve(const QString& programFolder,
                                   const QProcessEnvironment& environment,
                                   bool programFolderWritable);
    // Whether this process may create files in folder (access(2), as the kernel will judge).
    static bool IsWritableFolder(const QString& folder);

    bool Installed() const { return FInstalled; }
    // The folder of the executable.
    const QString& ProgramFolder() const { return FProgramFolder; }
    // "lumoguicfg.ini", "config2.bin", "connect.bin": $XDG_CONFIG_HOME/tessaly when installed.
    const QString& ConfigFolder() const { return FConfigFolder; }
    // "log/", the books and the engine's working folder: $XDG_DATA_HOME/tessaly when installed.
    const QString& DataFolder() const { return FDataFolder; }
    // The folders searched for read-only files, in order.
    const QStringList& SharedFolders() const { return FSharedFolders; }
    // The single-instance guard is per folder in use: the folder that holds the settings.
    const QString& InstanceFolder() const { return FConfigFolder; }

    QString ConfigFile(const QString& name) const;
    QString DataFile(const QString& name) const;
    // The first shared folder's name that exists; the program folder's when none does, so that
    // a message names the place the file is first looked for.
    QString FindShared(const QString& name) const;

    // Creates the config and data folders when installed. Returns the folder that could not be
    // made, empty on success.
    QString MakeFolders() const;
    // When installed and the data folder lacks name, copies the shipped one there (a writable
    // copy for the user, such as the default book). Returns false only when a copy failed.
    bool SeedDataFile(const QString& name) const;

private:
    bool FInstalled = false;
    QString FProgramFolder;
    QString FConfigFolder;
    QString FDataFolder;
    QStringList FSharedFolders;
};
