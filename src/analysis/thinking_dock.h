#pragma once

#include "analysis/multipv.h"
#include "analysis/pvbest_model.h"
#include "analysis/pvgrid_model.h"

#include <QList>
#include <QObject>

class CEngine;
class QAction;
class QDockWidget;
class QMainWindow;
class QMenu;
class QTableView;
class TccResource;
class TGameController;
class TPvGridView;
class TPvPreviewDock;

// The thinking display in the main window: the dock "思考细节" with the grid of PV lines, its
// pop-up menu with the two copy commands, the number of analysis lines with the compact view of
// the best line of each, the view-menu switch, and the line preview opened by a double-click.
class TThinkingDock : public QObject {
    Q_OBJECT

public:
    static constexpr int kLeastLinesShown = 3;

    TThinkingDock(QMainWindow& window, TGameController& game, CEngine& engine,
                  const TccResource& resource);

    TPvGridModel& Model() { return FModel; }
    TPvBestModel& BestModel() { return FBest; }
    TPvGridView* Grid() const { return FGrid; }
    QDockWidget* Dock() const { return FDock; }
    TPvPreviewDock* Preview() const { return FPreview; }

    // cxgvPvLinesCellDblClick: the focused row in the preview; nothing without a focused row.
    void OpenFocusedRow();
    // dxbpmPvLinesPopup: the copy commands' enabling before the menu opens.
    void UpdateCopyCommands();

private:
    void BuildDock(QMainWindow& window);
    void BuildMenu();
    void BuildLinesMenu(QMainWindow& window);
    void EngineAnswered();
    void SetLines(int lines);

    TGameController& FGame;
    TPvGridModel FModel;
    TPvBestModel FBest;
    TMultiPvOffer FOffer;
    QDockWidget* FDock = nullptr;
    TPvGridView* FGrid = nullptr;
    QTableView* FBestView = nullptr;
    QMenu* FLinesMenu = nullptr; // "引擎(&E)" > "分析线路数" > 1 to 5
    QList<QAction*> FLinesActions;
    TPvPreviewDock* FPreview = nullptr;
    QMenu* dxbpmPvLines = nullptr;
    QAction* actCopySelectPv = nullptr;
    QAction* actCopyAllPv = nullptr;
};
