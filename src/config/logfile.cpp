#include "config/logfile.h"

#include "config/tessaly_error.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

TLogFile::~TLogFile() {
    if (IsOpen()) {
        ::fsync(FHandle);
        ::close(FHandle);
    }
}

bool TLogFile::Open(Disposition disposition) {
    if (IsOpen())
        return true;
    int flags = O_RDWR | O_CREAT | O_CLOEXEC;
    if (disposition == Disposition::CreateAlways)
        flags |= O_TRUNC;
    const QByteArray path = QFile::encodeName(FFileName);
    int fd;
    do {
        fd = ::open(path.constData(), flags, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    FHandle = fd;
    return true;
}

void TLogFile::Close() {
    if (!IsOpen())
        throw TessalyError(QCoreApplication::translate("TLogFile", "文件没有打开!"));
    ::fsync(FHandle);
    ::close(FHandle);
    FHandle = kNoHandle;
}

void TLogFile::Flush() {
    if (IsOpen() && ::fsync(FHandle) != 0)
        throw TessalyError(QStringLiteral("Flush() fail!"));
}

bool TLogFile::Write(const QByteArray& text, bool lineEnd) {
    if (!IsOpen())
        return false;
    if (!WriteAll(FHandle, text.constData(), text.size()))
        return false;
    return !lineEnd || WriteAll(FHandle, "\r\n", 2);
}

bool TLogFile::Truncate() {
    if (!IsOpen())
        return false;
    const off_t position = ::lseek(FHandle, 0, SEEK_CUR);
    return position >= 0 && ::ftruncate(FHandle, position) == 0;
}

void TLogFile::SeekToStart() {
    if (IsOpen())
        ::lseek(FHandle, 0, SEEK_SET);
}

void TLogFile::SeekToEnd() {
    if (IsOpen())
        ::lseek(FHandle, 0, SEEK_END);
}

bool TLogFile::IsEmpty() const {
    if (!IsOpen())
        throw TessalyError(QStringLiteral("IsEmpty() fail, handle is null."));
    struct stat status {};
    if (::fstat(FHandle, &status) != 0)
        throw TessalyError(QStringLiteral("GetFileSize() fail, %1")
                               .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return status.st_size == 0;
}
