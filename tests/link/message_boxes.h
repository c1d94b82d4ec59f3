/*
 * Answers the modal message boxes a test triggers, as long as an object of this type is alive.
 * Every 10 ms a timer looks at the active modal widget; if it is a visible QMessageBox, the box's
 * caption, text and icon go into Seen and a button is pressed, so blocking calls such as exec
 * return.
 */
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTimer>

// Records every message box as it comes and presses its button `answer` (or its only one).
struct TMessageBoxes {
    struct TSeen {
        QString caption, text;
        QMessageBox::Icon icon;
    };
    TMessageBoxes() {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            Seen.append({box->windowTitle(), box->text(), box->icon()});
            // The button for Answer is pressed first. If the box has no such button but has
            // exactly one button, that one is pressed instead.
            QAbstractButton* button = box->button(Answer);
            if (button == nullptr && box->buttons().size() == 1)
                button = box->buttons().first();
            if (button != nullptr)
                button->click();
        });
        FTimer.start();
    }
    QMessageBox::StandardButton Answer = QMessageBox::Ok;
    QTimer FTimer;
    QList<TSeen> Seen;
};
