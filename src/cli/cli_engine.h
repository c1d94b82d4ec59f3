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

// Starts the engine for a headless tool as the window starts it: in the program folder, which
// also holds its protocol log. On failure prints "加载引擎失败!" with the program and the reason.
bool StartCliEngine(CEngine& engine, const TCliEngineChoice& choice, QTextStream& err);
