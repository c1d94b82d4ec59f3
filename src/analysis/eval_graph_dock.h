#pragma once

#include "analysis/eval_graph.h"

#include <QObject>
#include <QPointer>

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
    // The dock's view draws this object's graph: it goes first.
    ~TEvalGraphDock() override;

    const TEvalGraph& Graph() const { return FGraph; }
    TEvalGraphView* View() const { return FView; }
    QDockWidget* Dock() const { return FDock; }

private:
    TEvalGraph FGraph;
    QPointer<QDockWidget> FDock;
    TEvalGraphView* FView = nullptr;
};
