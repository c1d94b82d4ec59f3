#include "analysis/eval_graph_dock.h"

#include "analysis/eval_graph_view.h"
#include "game/gamecontroller.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>

TEvalGraphDock::TEvalGraphDock(QMainWindow& window, TGameController& game)
    : QObject(&window), FGraph(game) {
    FDock = new QDockWidget(tr("局势图"), &window);
    FDock->setObjectName(QStringLiteral("dxdpEvalGraph"));
    FView = new TEvalGraphView(FGraph, FDock);
    FDock->setWidget(FView);
    // Its place and its switch in the view menu come from the window's layout table.
    window.addDockWidget(Qt::RightDockWidgetArea, FDock);
    connect(FView, &TEvalGraphView::PlyClicked, &game, &TGameController::GoToPly);
}

TEvalGraphDock::~TEvalGraphDock() {
    delete FDock;
}
