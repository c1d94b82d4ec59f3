#include "engine/protocol_log.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr const char* kPrefixes[] = {"[ENG]", "[GUI]", "[DEB]"};

} // namespace

QString TProtocolLog::FileNameFor(const QString& folder, const QDateTime& localTime) {
    return QDir(folder).filePath(
        QStringLiteral("uci_%1.log").arg(localTime.toString(QStringLiteral("yyyyMMdd_HHmmss"))));
}

bool TProtocolLog::Open(const QString& folder, const QDateTime& localTime) {
    Close();
    // Engines started in the same second (a match starts several) each keep a file of their own:
    // a name already there gets a number, "uci_20261213_101500_2.log".
    const QString first = FileNameFor(folder, localTime);
    QString name = first;
    for (int n = 2; QFileInfo::exists(name) && n < 10000; ++n)
        name = first.chopped(4) + QStringLiteral("_%1.log").arg(n);
    FFile.SetFileName(name);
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
