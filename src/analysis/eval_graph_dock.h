#pragma once

#include "analysis/eval_graph.h"

#include <QObject>

class QDockWidget;
class QMainWindow;
class TEvalGraphView;
class TGameController;

// The dock "局势图": the evaluation graph of the game, with its switch in the view menu. A
// click on a ply goes to that move of the game.
class TEvalGraphDock : public QObject {
    Q_OBJECT

public:
    TEvalGraphDock(QMainWindow& window, TGameController& game);

    const TEvalGraph& Graph() const { return FGraph; }
    TEvalGraphView* View() const { return FView; }
    QDockWidget* Dock() const { return FDock; }

private:
    TEvalGraph FGraph;
    QDockWidget* FDock = nullptr;
    TEvalGraphView* FView = nullptr;
};
