#pragma once

#include <QObject>
#include <QString>

class CEngine;
class TdmMain;
class TGameController;

// Starts the engine in the background and keeps the game and the settings in step with it. A
// chosen engine becomes the configured one only once it has answered its handshake; when it
// does not, the engine that ran before is started again.
class TEngineStarter : public QObject {
    Q_OBJECT

public:
    TEngineStarter(CEngine& engine, TdmMain& dataModule, TGameController& game,
                   QObject* parent = nullptr);

    // Starts the configured engine (at start-up, and to restart it) and returns at once.
    void StartConfigured();
    // Tries another engine program and returns at once.
    void TryEngine(const QString& program);
    // The program being started, or the one that runs.
    const QString& Program() const { return FProgram; }

Q_SIGNALS:
    void Ready();
    // "加载引擎失败!" is due for a program. With askForAnother no engine will run until the user
    // chooses one; otherwise the engine that ran before is starting again.
    void Failed(const QString& program, const QString& reason, bool askForAnother);
    // A message for the user that needs no decision.
    void Warning(const QString& message);

private:
    void Start(const QString& program);
    void Started();
    void StartFailed(const QString& reason);

    CEngine& FEngine;
    TdmMain& FDataModule;
    TGameController& FGame;
    QString FProgram;
    bool FTrial = false;          // FProgram is a chosen engine, not yet the configured one
    bool FConfiguredRuns = false; // the configured engine has answered since the last failure
};
