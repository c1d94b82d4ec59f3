#pragma once

#include "game/engine_option_keeper.h"

#include <QObject>

class QAction;
class QMainWindow;

// The command "引擎参数..." in the engine menu, after the level: opens the options dialog over
// the running engine's options and commits what the user chose.
class TEngineOptionsMenu : public QObject {
    Q_OBJECT

public:
    // `after` is the engine menu's command the new one follows.
    TEngineOptionsMenu(QMainWindow& window, QAction* after, CEngine& engine,
                       const TEngineStarter& starter, TdmMain& dataModule);

    TEngineOptionKeeper& Keeper() { return FKeeper; }
    QAction* Action() const { return actEngineOptions; }

private:
    void actEngineOptionsExecute();
    void ShowError(const QString& message);

    QMainWindow& FWindow;
    CEngine& FEngine;
    TEngineOptionKeeper FKeeper;
    QAction* actEngineOptions = nullptr;
};
