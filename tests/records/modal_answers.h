#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Answers the modal dialogs that a command opens: each runs its own event loop, so the answer is
// given from a timer as soon as a dialog of exactly the expected class is the active modal one.
class TModalAnswers {
public:
    template <class T> void Next(std::function<void(T&)> answer) {
        auto* timer = new QTimer(FOwner.get());
        timer->setInterval(10);
        ++FPending;
        QObject::connect(timer, &QTimer::timeout, [this, timer, answer] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal->metaObject() != &T::staticMetaObject)
                return;
            timer->stop();
            timer->deleteLater();
            --FPending;
            answer(*static_cast<T*>(modal));
        });
        timer->start();
    }
    // Answers still waiting for their dialog.
    int Pending() const { return FPending; }

private:
    std::unique_ptr<QObject> FOwner = std::make_unique<QObject>();
    int FPending = 0;
};
