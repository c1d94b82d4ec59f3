#include "cli_engine.h"

#include "config/dmmain.h"
#include "engine/engine.h"

#include <QCoreApplication>
#include <QTextStream>

TCliEngineChoice ConfiguredEngine() {
    const QString folder = QCoreApplication::applicationDirPath();
    QStringList warnings;
    const TEngineSettings settings = TdmMain::ReadEngineSettings(folder, warnings);
    return {ResolveEngineProgram(settings.EngineFileName, folder), settings.EngineProtocol};
}

bool StartCliEngine(CEngine& engine, const TCliEngineChoice& choice, QTextStream& err) {
    engine.SetProtocol(choice.Protocol);
    if (engine.LoadEngine(choice.Program, QCoreApplication::applicationDirPath()))
        return true;
    err << "加载引擎失败! (" << choice.Program << ": " << engine.LoadError() << ")\n";
    err.flush();
    return false;
}
