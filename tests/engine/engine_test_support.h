#pragma once

#include "../fixtures/engine_position.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Tests that run a real child process need an application object for QProcess's events.
inline void EnsureCoreApplication() {
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "engine_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

inline QString TestEnginePath() {
    return QStringLiteral(TESSALY_FIXTURE_DIR "/tessaly-test-engine");
}

// True when the line is "bestmove MOVE [ponder ...]" with MOVE legal after the position command.
inline bool IsLegalBestMove(const QString& positionCommand, const QString& line) {
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    return words.size() >= 2 && words[0] == u"bestmove" &&
           IsLegalAfter(positionCommand.toStdString(), words[1].toStdString());
}
