#pragma once

#include "engine/engine.h"
#include "game/gamecontroller.h"
#include "game/tick_source.h"

#include <QMainWindow>

class QLabel;
class TBookDock;
class TccBackGround;
class TccBoard;
class TccClockPanel;
class TccResource;
class TdmMain;
class TMainActions;

// The main window: draws the game of the game controller and forwards the user's intents to
// it. What is decided lives in the controller; this class binds and shows.
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    TfrmMain(TdmMain& dmMain, TccResource& resource, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Starts the engine and the first game. False when the engine could not be started: the
    // caller shows "加载引擎失败!" and ends the program.
    bool FormCreate();

    TGameController& Game() { return *FGame; }
    CEngine& Engine() { return FEngine; }
    TccBoard* Board() const { return FBoard; }
    TMainActions& Actions() const { return *FActions; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool StartEngine();
    void DetachEngine();
    void BindGame();
    void BindActions();
    void RestoreView();
    void SaveLocation();
    void ShowBoard(int moveFrom, int moveTo);
    void ShowCommands();
    void ShowClocks();
    void ShowThinkState();
    void ShowLevel();
    void ShowError(const QString& message);
    void ccBoardSelectSquare(int x, int y, int square);
    void actDemoExecute();
    void actEngineLevelExecute();
    void actChooseEngineExecute();
    void actRestartEngineExecute();
    void EngineTerminated(int exitCode, bool crashed);
    void SetBoardSize(int size);
    void SetBackground(int index);

    TdmMain& FDataModule;
    TccResource& FResource;
    CEngine FEngine;
    TElapsedTickSource FTicks;
    std::unique_ptr<TGameController> FGame;
    TMainActions* FActions = nullptr;
    TBookDock* FBookDock = nullptr;
    TccBackGround* FBackground = nullptr;
    TccBoard* FBoard = nullptr;
    TccClockPanel* FClockPanel = nullptr;
    QLabel* FStateLabel = nullptr;
    QLabel* FStatusLabel = nullptr;
    QLabel* FLevelLabel = nullptr;
};
