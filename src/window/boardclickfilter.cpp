#include "window/boardclickfilter.h"

#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

TBoardClickFilter::TBoardClickFilter(QWidget* board, QObject* parent)
    : QObject(parent), FBoard(board) {}

bool TBoardClickFilter::eventFilter(QObject* watched, QEvent* event) {
    // A piece let go after a drag moves like a second click: the same test applies to both.
    if (watched != FBoard ||
        (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint cursor = FBoard->mapFromGlobal(QCursor::pos());
    const QPoint clicked = mouse->position().toPoint();
    return cursor.x() != clicked.x() && cursor.y() != clicked.y();
}
