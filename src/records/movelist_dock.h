#pragma once

#include <QDockWidget>

class QPlainTextEdit;
class QTableView;
class TGameRecordView;

// The dock "棋谱信息": the game-information grid above the move list. Clicking a move asks to go
// there; double-clicking the grid asks to edit the game information.
class TMoveListDock : public QDockWidget {
    Q_OBJECT

public:
    TMoveListDock(TGameRecordView& view, QWidget* parent = nullptr);

    QPlainTextEdit* MoveListBox() const { return edtQipu; }
    QTableView* GameInfoGrid() const { return cxgvQipu; }
    // Marks the move of the current entry (none for entry 0).
    void ShowCurrentEntry(int index);

Q_SIGNALS:
    void EntryClicked(int index);
    void EditInfoRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowMoveList();

    TGameRecordView& FView;
    QPlainTextEdit* edtQipu;
    QTableView* cxgvQipu;
    int FCurrentEntry = 0;
};
