#include "app/oneinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Room for the readable part of a lock file's name; the rest of the 255 bytes holds the digest.
constexpr qsizetype kReadableNameBytes = 160;

// Cuts UTF-8 text to at most maxBytes without splitting a character.
QByteArray CutUtf8(const QByteArray& text, qsizetype maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    qsizetype cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.left(cut);
}

} // namespace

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

QString OneInstance::KeyForFolder(const QString& folder) {
    QString path = folder;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return KeyForProgram(path + QStringLiteral("/tessaly"));
}

QString OneInstance::RuntimeFolder() {
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return folder.isEmpty() || !QDir(folder).exists() ? QStringLiteral("/tmp") : folder;
}

QString OneInstance::LockFilePath(const QString& key) {
    // A file name cannot hold "/" (the key keeps its first character) nor exceed 255 bytes, and
    // folder names in Chinese take three bytes a character: long keys are cut by bytes and
    // told apart by a digest of the whole key.
    QByteArray name = "tessaly" + QString(key).replace(u'/', u'_').toUtf8();
    if (name.size() > kReadableNameBytes) {
        name = CutUtf8(name, kReadableNameBytes) + '-' +
               QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    }
    return QDir(RuntimeFolder()).filePath(QString::fromUtf8(name + ".lock"));
}

OneInstance::TResult OneInstance::Acquire(const QString& programFilePath) {
    return AcquireKey(KeyForProgram(programFilePath));
}

OneInstance::TResult OneInstance::AcquireKey(const QString& key) {
    if (FHandle >= 0)
        return TResult::Acquired;
    FError.clear();
    const QString lockFile = LockFilePath(key);
    // Close-on-exec keeps the engine child from inheriting, and so prolonging, the lock.
    const int fd =
        ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // A lock file we may not open belongs to another user's instance of this folder.
        if (errno == EACCES || errno == EPERM)
            return TResult::SecondInstance;
        FError = tr("无法创建单实例锁文件 %1: %2")
                     .arg(lockFile, QString::fromLocal8Bit(std::strerror(errno)));
        return TResult::Failed;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return TResult::SecondInstance;
        FError = tr("无法锁定单实例锁文件 %1: %2")
                     .arg(lockFile, QString::fromLocal8Bit(std::strerror(error)));
        return TResult::Failed;
    }
    FHandle = fd;
    return TResult::Acquired;
}
