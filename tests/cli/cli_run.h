#pragma once

#include <QProcess>
#include <QStringList>

// One run of tessaly-cli: its exit code (-1 when it had to be killed) and its output lines.
struct TCliRun {
    int ExitCode = -1;
    QStringList Lines;
};

inline TCliRun RunCli(const QString& command, const QStringList& args, int timeoutMs) {
    QProcess process;
    process.start(QStringLiteral(TESSALY_CLI), QStringList{command} + args);
    TCliRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.ExitCode = process.exitCode();
    run.Lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return run;
}
