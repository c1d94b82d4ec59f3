#pragma once

#include "../fixtures/engine_position.h"
#include "qt_printers.h"

#include <QString>
#include <QStringList>

inline QString TestEnginePath() {
    return QStringLiteral(TESSALY_FIXTURE_DIR "/tessaly-test-engine");
}

// True when the line is "bestmove MOVE [ponder ...]" with MOVE legal after the position command.
inline bool IsLegalBestMove(const QString& positionCommand, const QString& line) {
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    return words.size() >= 2 && words[0] == u"bestmove" &&
           IsLegalAfter(positionCommand.toStdString(), words[1].toStdString());
}
