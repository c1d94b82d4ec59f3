#include "analysis/eval_graph_dock.h"

#include "analysis/eval_graph_view.h"
#include "game/gamecontroller.h"
#include "widgets/dock_panels.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>

TEvalGraphDock::TEvalGraphDock(QMainWindow& window, TGameController& game)
    : QObject(&window), FGraph(game) {
    FDock = new QDockWidget(QStringLiteral("局势图"), &window);
    FDock->setObjectName(QStringLiteral("dxdpEvalGraph"));
    FView = new TEvalGraphView(FGraph, FDock);
    FDock->setWidget(FView);
    window.addDockWidget(Qt::BottomDockWidgetArea, FDock);
    // Beside the thinking grid wherever that exists.
    if (auto* detail = window.findChild<QDockWidget*>(QStringLiteral("dxdpDetail")))
        window.splitDockWidget(detail, FDock, Qt::Horizontal);
    connect(FView, &TEvalGraphView::PlyClicked, &game, &TGameController::GoToPly);
    QAction* view = FDock->toggleViewAction();
    view->setObjectName(QStringLiteral("actViewEvalGraph"));
    AddPanelSwitch(window, view);
}

TEvalGraphDock::~TEvalGraphDock() {
    delete FDock;
}
