#pragma once

#include "engine/engine_options.h"

#include <QString>

class CEngine;
class QTextStream;

// The engine the settings file of the program folder names, resolved to a program path, and
// the dialect it asks for.
struct TCliEngineChoice {
    QString Program;
    TEngineProtocol Protocol = TEngineProtocol::Auto;
};
TCliEngineChoice ConfiguredEngine();

// Starts the engine for a headless tool; on failure prints "加载引擎失败!" with the program.
bool StartCliEngine(CEngine& engine, const TCliEngineChoice& choice, QTextStream& err);
