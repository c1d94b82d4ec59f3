#pragma once

#include "game/game_hooks.h"
#include "records/navigation.h"

#include <QObject>
#include <array>
#include <string>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class TccBoard;
class TccResource;
class TGameController;
class TGameRecordView;
struct TMainMenus;
class TMoveListDock;
class TTreeActions;

// The main window's record commands: the dock "棋谱信息" with move list and game information,
// navigation (tool bar "棋谱", the list and the board's keys), the game-information and position
// editors. Built and bound in one piece so that the window only creates it.
class TRecordActions : public QObject, public IGameAsk {
    Q_OBJECT

public:
    TRecordActions(QMainWindow& window, TMainMenus& mainActions, TGameController& game,
                   const TccResource& resource, TccBoard& board);

    QAction* actEditQipuInfo;
    QAction* actEditPosition;
    // Navigation in the order of TNavCommand, then "到某一步".
    QAction* actFirstMove;
    QAction* actPreFiveMove;
    QAction* actPreMove;
    QAction* actNextMove;
    QAction* actNextFiveMove;
    QAction* actLastMove;
    QAction* actGotoMove;
    QAction* actViewMoveList;

    TMoveListDock* Dock() const { return FDock; }
    TTreeActions& Tree() const { return *FTreeActions; }
    // "棋谱(&R)": navigation and the commands on variations, comments and NAGs.
    QMenu* RecordMenu() const { return FRecordMenu; }
    TGameRecordView& View() const { return *FView; }
    QToolBar* PgnToolbar() const { return FPgnToolbar; }

    // Adds "编辑局面" below a separator to the board's pop-up menu.
    void AddToBoardMenu(QMenu& menu);

    TBranchChoice AskBranch(bool& remember) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* Make(const char* name, const QString& caption);
    void BuildMenus(TMainMenus& mainActions);
    void BuildToolbar(TMainMenus& mainActions);
    void Bind();
    void ShowCommands();
    void Navigate(TNavCommand command);
    void actGotoMoveExecute();
    void actEditQipuInfoExecute();
    void actEditPositionExecute();
    void actPastePositionExecute();
    // Starts a new game from a position; false when it cannot be played.
    bool StartFromPosition(const std::string& fen);
    void ShowInfo(const QString& message);

    QMainWindow& FWindow;
    TMainMenus& FMainActions;
    TGameController& FGame;
    const TccResource& FResource;
    TccBoard& FBoard;
    TGameRecordView* FView;
    TMoveListDock* FDock;
    QToolBar* FPgnToolbar = nullptr;
    QMenu* FRecordMenu = nullptr;
    TTreeActions* FTreeActions = nullptr;
};
