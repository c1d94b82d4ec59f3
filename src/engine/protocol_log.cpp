#include "engine/protocol_log.h"

#include <QDir>

namespace {

constexpr const char* kPrefixes[] = {"[ENG]", "[GUI]", "[DEB]"};

} // namespace

QString TProtocolLog::FileNameFor(const QString& folder, const QDateTime& localTime) {
    return QDir(folder).filePath(QStringLiteral("uci_%1.log")
                                     .arg(localTime.toString(QStringLiteral("yyyyMMdd_HHmmss"))));
}

bool TProtocolLog::Open(const QString& folder, const QDateTime& localTime) {
    Close();
    FFile.SetFileName(FileNameFor(folder, localTime));
    return FFile.Open(TLogFile::Disposition::CreateAlways);
}

void TProtocolLog::Close() {
    if (FFile.IsOpen())
        FFile.Close();
}

void TProtocolLog::Write(const QString& text, TKind kind) {
    // Records go straight to the file (no user-space buffer), so a reader sees each chunk at once.
    FFile.Write(kPrefixes[static_cast<int>(kind)] + text.toUtf8());
}
