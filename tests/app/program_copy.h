#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// Copies the program folder (the executable with its pictures and sounds) into folder.
inline bool CopyProgram(const QString& folder) {
    const QDir source = QFileInfo(QStringLiteral(TESSALY_PROGRAM)).dir();
    const QDir where(folder);
    if (!QDir().mkpath(folder) ||
        !QFile::copy(source.filePath(QStringLiteral("tessaly")), where.filePath("tessaly")))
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
