#include "cli_engine.h"

#include "config/dmmain.h"
#include "engine/engine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

TCliEngineChoice ConfiguredEngine() {
    const QString folder = QCoreApplication::applicationDirPath();
    QStringList warnings;
    const TEngineSettings settings = TdmMain::ReadEngineSettings(folder, warnings);
    return {ResolveEngineProgram(settings.EngineFileName, folder), settings.EngineProtocol};
}

bool StartCliEngine(CEngine& engine, const TCliEngineChoice& choice, QTextStream& err) {
    engine.SetProtocol(choice.Protocol);
    const QString folder = QFileInfo(choice.Program).absolutePath();
    if (engine.LoadEngine(choice.Program, folder))
        return true;
    err << "加载引擎失败! (" << choice.Program << ")\n";
    err.flush();
    return false;
}
