#include "app/oneinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

OneInstance::~OneInstance() {
    if (FHandle >= 0)
        ::close(FHandle);
}

QString OneInstance::KeyForProgram(const QString& programFilePath) {
    QString key = programFilePath;
    const qsizetype cut = key.lastIndexOf(u'/');
    if (cut > 0)
        key.truncate(cut);
    key = key.toUpper();
    for (qsizetype i = key.size() - 1; i >= 1; --i) {
        if (key[i] == u'/')
            key[i] = u'_';
    }
    return key;
}

QString OneInstance::LockFilePath(const QString& key) {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStringLiteral("/tmp");
    // A file name cannot hold "/" (the key keeps its first character) nor exceed 255 bytes.
    QString name = QStringLiteral("tessaly") + QString(key).replace(u'/', u'_');
    if (name.toUtf8().size() > 200) {
        const QByteArray digest =
            QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
        name = name.left(100) + QLatin1Char('-') + QString::fromLatin1(digest);
    }
    return QDir(folder).filePath(name + QStringLiteral(".lock"));
}

bool OneInstance::Acquire(const QString& programFilePath) {
    if (FHandle >= 0)
        return true;
    const QByteArray path = QFile::encodeName(LockFilePath(KeyForProgram(programFilePath)));
    // Close-on-exec keeps the engine child from inheriting, and so prolonging, the lock.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false; // someone else's lock file: another instance, as an access refusal is
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(fd);
        return false;
    }
    FHandle = fd;
    return true;
}
