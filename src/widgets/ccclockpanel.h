#pragma once

#include <QDockWidget>

class QAction;
class QMenu;
class TccTimeBoard;

// The floating panel "时间信息" holding the clock, with its menu "调整剩余时间" that lets the user
// correct both remaining times.
class TccClockPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit TccClockPanel(QWidget* parent = nullptr);

    TccTimeBoard* TimeBoard() const { return FTimeBoard; }
    QMenu* AdjustMenu() const { return FAdjustMenu; }
    QAction* AdjustAction() const { return FAdjustAction; }

    // Floats the panel, hidden, as large as the clock: a tool window of its main window with
    // the window manager's frame.
    void Float();

    // Opens the dialog with both remaining times and writes the checked ones to the clock.
    void miAdjustLeftTimeClick();

Q_SIGNALS:
    // Raised after the user changed remaining times: the new values, -1 for a side left as it
    // is (its clock may have run on while the dialog was open).
    void LeftTimeAdjusted(int redLeftTime, int blackLeftTime);

private:
    TccTimeBoard* FTimeBoard = nullptr;
    QMenu* FAdjustMenu = nullptr;
    QAction* FAdjustAction = nullptr;
};
