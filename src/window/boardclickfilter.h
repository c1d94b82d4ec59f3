#pragma once

#include <QObject>

class QWidget;

// Swallows a left-button press or release on the board whose position is not where the mouse
// cursor really is: clicks and drags that other programs synthesise do not move pieces, the
// user's do.
class TBoardClickFilter : public QObject {
    Q_OBJECT

public:
    TBoardClickFilter(QWidget* board, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FBoard;
};
