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
class TConnector;
class TEngineStarter;
class TLinkActions;
class TLinkControl;
class TLinkDevices;
class TMainActions;
class TRecordActions;
class TRecordFiles;
class THelpWindow;
class TWindowLayout;

// The main window: draws the game of the game controller and forwards the user's intents to
// it. What is decided lives in the controller; this class binds and shows.
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    TfrmMain(TdmMain& dmMain, TccResource& resource, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Starts the engine in the background and the first game; the window does not wait for the
    // engine. A failed start shows "加载引擎失败!" over the window and asks for another engine.
    void FormCreate();
    // First showing: opens the record named first on the command line, or brings back the
    // auto-saved game.
    void FormShow(const QStringList& arguments);

    TGameController& Game() { return *FGame; }
    CEngine& Engine() { return FEngine; }
    TEngineStarter& Starter() const { return *FStarter; }
    TccBoard* Board() const { return FBoard; }
    TMainActions& Actions() const { return *FActions; }
    TRecordActions& Records() const { return *FRecords; }
    TRecordFiles& Files() const { return *FFiles; }
    TWindowLayout& Layout() const { return *FLayout; }
    TLinkControl& Link() const { return *FLinkControl; }
    TLinkActions& LinkActions() const { return *FLinkActions; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void DetachEngine();
    void BindGame();
    void BindActions();
    void BindViewActions();
    // The steps of FormCreate that are the window's own.
    void InstallClickFilter();
    void StartEngine();
    void RestoreLayout();
    void RestoreView();
    void RestoreBounds();
    void PlaceFirstStart();
    void ApplyEngineSwitches();
    void PlaceFloatingPanels();
    void SaveLocation();
    void SetLook(int look);
    void SetAlwaysOnTop(bool on);
    void CreateLink();
    void ShowHints();
    void ShowBoard(int moveFrom, int moveTo);
    void ShowCommands();
    void ShowClocks();
    void ShowThinkState();
    void ShowLevel();
    void ShowError(const QString& message);
    void ccBoardSelectSquare(int x, int y, int square);
    void actDemoExecute();
    void actAnalyseGameExecute();
    void actHelpHelpExecute();
    void actEngineLevelExecute();
    void actChooseEngineExecute();
    void actRestartEngineExecute();
    QString ChooseEngineFile();
    void EngineStartFailed(const QString& program, const QString& reason, bool askForAnother);
    void AskForAnotherEngine();
    void EngineTerminated(int exitCode, bool crashed);
    void SetBoardSize(int size);
    void ChooseBoardSize(int size);
    void SetBackground(int index);

    TdmMain& FDataModule;
    TccResource& FResource;
    CEngine FEngine;
    TElapsedTickSource FTicks;
    std::unique_ptr<TGameController> FGame;
    // The board link, destroyed before the game it plays into.
    std::unique_ptr<TLinkDevices> FLinkDevices;
    std::unique_ptr<TConnector> FConnector;
    std::unique_ptr<TLinkControl> FLinkControl;
    TLinkActions* FLinkActions = nullptr;
    TEngineStarter* FStarter = nullptr;
    TMainActions* FActions = nullptr;
    TRecordActions* FRecords = nullptr;
    TRecordFiles* FFiles = nullptr;
    TBookDock* FBookDock = nullptr;
    TWindowLayout* FLayout = nullptr;
    THelpWindow* FHelp = nullptr; // made when first asked for
    TccBackGround* FBackground = nullptr;
    TccBoard* FBoard = nullptr;
    TccClockPanel* FClockPanel = nullptr;
    QLabel* FStateLabel = nullptr;
    QLabel* FStatusLabel = nullptr;
    QLabel* FLevelLabel = nullptr;
    bool FPanelsPlaced = false;
    QByteArray FRestoredLayout; // the saved arrangement, applied again once the window is up
};
