#include "records/archive_name.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A player's name as part of a file name: no folder separators or control characters, short.
QString FileNamePart(const std::string& name) {
    QString part = QString::fromStdString(name).simplified();
    for (QChar& c : part)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    return part.left(40);
}

// Renames without replacing an existing file: false with errno EEXIST when `to` exists.
bool RenameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the flag: a hard link never replaces either.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

// "红方-黑方" from the players' names; empty when neither is known.
QString PlayersPart(const std::string& red, const std::string& black) {
    const QString redName = FileNamePart(red), blackName = FileNamePart(black);
    if (redName.isEmpty() && blackName.isEmpty())
        return {};
    // A side without a name is called by its colour, as the game information grid labels it.
    return (redName.isEmpty() ? QCoreApplication::translate("TAutoSave", "红方") : redName) + u'-' +
           (blackName.isEmpty() ? QCoreApplication::translate("TAutoSave", "黑方") : blackName);
}

} // namespace

QString ArchiveBaseName(const QDateTime& when, const std::string& red, const std::string& black) {
    const QString base = when.toString(QStringLiteral("yyyy-MM-dd HHmm"));
    const QString players = PlayersPart(red, black);
    return players.isEmpty() ? base : base + u' ' + players;
}

QString ProposedRecordName(const std::string& red, const std::string& black,
                           const std::string& date, const QDate& today) {
    QString day = FileNamePart(date);
    if (day.isEmpty())
        day = today.toString(QStringLiteral("yyyy-MM-dd"));
    const QString players = PlayersPart(red, black);
    return players.isEmpty() ? day : players + u' ' + day;
}

QString MoveAsideUnique(const QString& from, const QString& folder, const QString& base) {
    const QDir dir(folder);
    for (int n = 1; n < 1000; ++n) {
        const QString name =
            n == 1 ? base + QStringLiteral(".pgn") : QStringLiteral("%1 (%2).pgn").arg(base).arg(n);
        const QString to = dir.filePath(name);
        if (RenameNoReplace(QFile::encodeName(from), QFile::encodeName(to)))
            return to;
        if (errno != EEXIST)
            return {};
    }
    return {};
}
