#include "config/program_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#ifndef TESSALY_SHARE_FROM_BIN
#define TESSALY_SHARE_FROM_BIN "../share/tessaly"
#endif

namespace {

const QString kAppFolder = QStringLiteral("tessaly");

// An XDG base folder: the variable when it holds an absolute path (relative ones are to be
// ignored), else its default below the home folder.
QString XdgFolder(const QProcessEnvironment& environment, const char* variable,
                  const QString& homeDefault) {
    const QString value = environment.value(QLatin1String(variable));
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    QString home = environment.value(QStringLiteral("HOME"));
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        home = QDir::homePath();
    return QDir::cleanPath(QDir(home).filePath(homeDefault));
}

} // namespace

TProgramFolders TProgramFolders::Portable(const QString& programFolder) {
    TProgramFolders folders;
    folders.FProgramFolder = programFolder;
    folders.FConfigFolder = programFolder;
    folders.FDataFolder = programFolder;
    folders.FSharedFolders = {programFolder};
    return folders;
}

TProgramFolders TProgramFolders::Resolve(const QString& programFolder) {
    return Resolve(programFolder, QProcessEnvironment::systemEnvironment(),
                   IsWritableFolder(programFolder));
}

TProgramFolders TProgramFolders::Resolve(const QString& programFolder,
                                         const QProcessEnvironment& environment,
                                         bool programFolderWritable) {
    const QDir program(programFolder);
    const QString share = QDir::cleanPath(program.filePath(QStringLiteral(TESSALY_SHARE_FROM_BIN)));
    // A writable install (a prefix in the home folder) must not fill bin/ with settings: the
    // pictures beside the executable tell a program folder from an install.
    const bool selfContained = QFileInfo(program.filePath(QStringLiteral("png"))).isDir() ||
                               !QFileInfo(QDir(share).filePath(QStringLiteral("png"))).isDir();
    if (programFolderWritable && selfContained)
        return Portable(programFolder);

    TProgramFolders folders;
    folders.FInstalled = true;
    folders.FProgramFolder = programFolder;
    folders.FConfigFolder =
        QDir(XdgFolder(environment, "XDG_CONFIG_HOME", QStringLiteral(".config")))
            .filePath(kAppFolder);
    folders.FDataFolder =
        QDir(XdgFolder(environment, "XDG_DATA_HOME", QStringLiteral(".local/share")))
            .filePath(kAppFolder);
    folders.FSharedFolders = {programFolder, share};
    return folders;
}

bool TProgramFolders::IsWritableFolder(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

QString TProgramFolders::ConfigFile(const QString& name) const {
    return QDir(FConfigFolder).filePath(name);
}

QString TProgramFolders::DataFile(const QString& name) const {
    return QDir(FDataFolder).filePath(name);
}

QString TProgramFolders::FindShared(const QString& name) const {
    for (const QString& folder : FSharedFolders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path))
            return path;
    }
    return QDir(FProgramFolder).filePath(name);
}

QString TProgramFolders::MakeFolders() const {
    if (!FInstalled)
        return {};
    for (const QString& folder : {FConfigFolder, FDataFolder}) {
        if (!QDir().mkpath(folder))
            return folder;
    }
    return {};
}

bool TProgramFolders::SeedDataFile(const QString& name) const {
    const QString target = DataFile(name);
    if (!FInstalled || QFileInfo::exists(target))
        return true;
    const QString shipped = FindShared(name);
    if (!QFileInfo(shipped).isFile())
        return true;
    if (!QFile::copy(shipped, target))
        return false;
    // The copy keeps the read-only mode of the installed file; the user's copy is to be edited.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                 QFile::ReadOther);
    return true;
}
