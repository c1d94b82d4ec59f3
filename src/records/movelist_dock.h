#pragma once

#include <QDockWidget>

class QPlainTextEdit;
class QTableView;
class TGameRecordView;
struct TMoveNode;

// The dock "棋谱信息": the game-information grid above the move list. Clicking a move (of the main
// line or of a variation) asks to go there; double-clicking the grid asks to edit the game
// information.
class TMoveListDock : public QDockWidget {
    Q_OBJECT

public:
    TMoveListDock(TGameRecordView& view, QWidget* parent = nullptr);

    QPlainTextEdit* MoveListBox() const { return edtQipu; }
    QTableView* GameInfoGrid() const { return cxgvQipu; }
    // Marks the current move wherever it is in the tree (none at the start).
    void ShowCurrentNode(const TMoveNode* node);

Q_SIGNALS:
    void NodeClicked(const TMoveNode* node);
    void EditInfoRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowMoveList();

    TGameRecordView& FView;
    QPlainTextEdit* edtQipu;
    QTableView* cxgvQipu;
    const TMoveNode* FCurrentNode = nullptr;
};
