#include "cli_engine.h"

#include "config/dmmain.h"
#include "config/program_folders.h"
#include "engine/engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

TCliEngineChoice ConfiguredEngine() {
    const TProgramFolders folders =
        TProgramFolders::Resolve(QCoreApplication::applicationDirPath());
    QStringList warnings;
    const TEngineSettings settings = TdmMain::ReadEngineSettings(folders.ConfigFolder(), warnings);
    return {ResolveEngineProgram(settings.EngineFileName, folders.ProgramFolder()),
            settings.EngineProtocol};
}

bool StartCliEngine(CEngine& engine, const TCliEngineChoice& choice, QTextStream& err) {
    engine.SetProtocol(choice.Protocol);
    // The engine works in the folder the program writes to; an installed tool that never ran
    // the window has none yet, and the engine then works in the current folder.
    const TProgramFolders folders =
        TProgramFolders::Resolve(QCoreApplication::applicationDirPath());
    const QString working =
        QFileInfo(folders.DataFolder()).isDir() ? folders.DataFolder() : QDir::currentPath();
    if (engine.LoadEngine(choice.Program, working))
        return true;
    err << "加载引擎失败! (" << choice.Program << ": " << engine.LoadError() << ")\n";
    err.flush();
    return false;
}
