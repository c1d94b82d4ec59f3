#pragma once

#include "analysis/pvpreview.h"

#include <QDockWidget>

class QAction;
class QMenu;
class QTreeView;
class TccBoard;
class TccResource;
struct TPvGridRow;

// The floating panel "主要变例": a small board and the tree list of one PV line's moves. The
// focused row is shown on the board; the arrow keys step through the line; "复制局面" copies the
// focused entry's FEN. Closing it only hides it.
class TPvPreviewDock : public QDockWidget {
    Q_OBJECT

public:
    TPvPreviewDock(const TccResource& resource, QWidget* parent);

    // cxgvPvLinesCellDblClick: shows a grid row's line, at its end, and the panel if hidden.
    void ShowRow(const TPvGridRow& row);
    // The board follows the main board's orientation.
    void SetReverse(bool reverse);
    // miCopyPvLineBoardClick: the focused entry's FEN to the clipboard; nothing without focus.
    void CopyFocusedPosition();

    TPvPreview& Preview() { return FPreview; }
    TccBoard* Board() const { return FBoard; }
    QTreeView* Tree() const { return FTree; }

private:
    void ShowEntry(int j);

    TPvPreview FPreview;
    TccBoard* FBoard = nullptr;
    QTreeView* FTree = nullptr;
    QMenu* pmPvBoard = nullptr;
    QAction* miCopyPvLineBoard = nullptr;
    bool FPlaced = false;
};
