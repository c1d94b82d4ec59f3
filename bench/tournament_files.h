#pragma once

#include <QDir>
#include <QDirIterator>
#include <QStringList>

// The tournament records of the shared data, sorted, so that every benchmark reads the same set.
inline QStringList TournamentFiles(const QString& dataDir) {
    QStringList files;
    QDirIterator it(dataDir + QStringLiteral("/games/ccpd-big5/Dataset/對局/大師對局/以賽事分類"),
                    {QStringLiteral("*.pgn")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}
