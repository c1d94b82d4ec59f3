#pragma once

#include "config/logfile.h"

#include <QDateTime>
#include <QString>

// The engine protocol log: one file per engine start, "uci_yyyymmdd_hhnnss.log" in the program
// folder ("uci_yyyymmdd_hhnnss_N.log" when that name is taken), one record per line with a
// five-byte prefix for its direction.
class TProtocolLog {
public:
    enum class TKind { Engine = 0, Gui = 1, Debug = 2 };

    static QString FileNameFor(const QString& folder, const QDateTime& localTime);

    // Creates the file anew; on failure the records are dropped silently.
    bool Open(const QString& folder, const QDateTime& localTime = QDateTime::currentDateTime());
    void Close();
    bool IsOpen() const { return FFile.IsOpen(); }
    QString FileName() const { return FFile.FileName(); }
    void Write(const QString& text, TKind kind);

private:
    TLogFile FFile;
};
