#include "game/engine_starter.h"

#include "config/dmmain.h"
#include "engine/engine.h"
#include "game/gamecontroller.h"

TEngineStarter::TEngineStarter(CEngine& engine, TdmMain& dataModule, TGameController& game,
                               QObject* parent)
    : QObject(parent), FEngine(engine), FDataModule(dataModule), FGame(game) {
    connect(&FEngine, &CEngine::EngineStarted, this, &TEngineStarter::Started);
    connect(&FEngine, &CEngine::EngineStartFailed, this, &TEngineStarter::StartFailed);
}

void TEngineStarter::StartConfigured() {
    FTrial = false;
    Start(FDataModule.EngineProgram());
}

void TEngineStarter::TryEngine(const QString& program) {
    FTrial = true;
    Start(program);
}

void TEngineStarter::Start(const QString& program) {
    FProgram = program;
    FEngine.SetProtocol(FDataModule.Engine().EngineProtocol);
    // Given before the start, so that every thread of the engine inherits it.
    FEngine.SetPriority(FDataModule.Engine().EnginePriority);
    FEngine.StartEngine(program, FDataModule.DataFolder());
    // After the start, which clears the driver, so that the ponder option is parked for it.
    FGame.EngineStarting();
}

void TEngineStarter::Started() {
    if (FTrial) {
        FTrial = false;
        if (!FDataModule.SetEngineFileName(FProgram))
            Q_EMIT Warning(tr("无法写入设置文件, 所选的引擎 %1 只在本次运行中使用.").arg(FProgram));
    }
    FConfiguredRuns = true;
    FGame.EngineReady();
    Q_EMIT Ready();
}

void TEngineStarter::StartFailed(const QString& reason) {
    const QString program = FProgram;
    const bool fallBack = FTrial && FConfiguredRuns;
    if (fallBack) {
        StartConfigured();
    } else {
        FConfiguredRuns = false;
        FTrial = false;
        FGame.EngineLost();
    }
    Q_EMIT Failed(program, reason, !fallBack);
}
