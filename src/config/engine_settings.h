#pragma once

#include "engine/engine_options.h"

#include <QString>

// "EnginePriority": 2 below normal, 3 normal, every other value idle.
TEnginePriority EnginePriorityFromSetting(int value);

// Parses "auto", "native", "uci" or "fairy" (any case); nullopt-like false for anything else.
bool EngineProtocolFromText(const QString& text, TEngineProtocol& protocol);
QString EngineProtocolText(TEngineProtocol protocol);

// Where the engine program is: an absolute path as it is; a relative path from the program
// folder; a bare name from the program folder, else on the PATH, else in /usr/games. When
// nothing is found the program-folder path is returned, so that errors name it.
QString ResolveEngineProgram(const QString& fileName, const QString& programFolder);

// The start-up switches of the settings file's section "engine".
struct TEngineSettings {
    QString EngineFileName = QStringLiteral("fairy-stockfish");
    TEnginePriority EnginePriority = TEnginePriority::Idle;
    bool YtAuto = true;
    bool BookAuto = false;
    bool DebugLog = false;
    bool AllowMoveGear = false;
    TEngineProtocol EngineProtocol = TEngineProtocol::Auto;
};
