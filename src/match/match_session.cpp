#include "match/match_session.h"

#include <QMutexLocker>
#include <QThread>

TMatchSession::TMatchSession(QObject* parent) : QObject(parent) {}

TMatchSession::~TMatchSession() {
    if (!FThread)
        return;
    Stop();
    FThread->wait();
    delete FThread;
}

bool TMatchSession::Start(const TMatchOptions& options) {
    if (FThread)
        return false;
    FOptions = options;
    FGames.clear();
    FStopRequested = false;
    FThread = QThread::create([this, options] { Play(options); });
    FThread->setObjectName(QStringLiteral("match"));
    FThread->start();
    return true;
}

void TMatchSession::Stop() {
    const QMutexLocker lock(&FMutex);
    FStopRequested = true;
    if (FRunner)
        FRunner->RequestStop();
}

// Runs on the match's thread; the runner (and its engines) are gone before Done is told.
void TMatchSession::Play(const TMatchOptions& options) {
    bool ok = false;
    QString error;
    {
        TMatchRunner runner(options);
        runner.SetGameHandler([this](const TMatchGameResult& game) {
            QMetaObject::invokeMethod(
                this,
                [this, game] {
                    FGames.push_back(game);
                    Q_EMIT GameFinished(game);
                },
                Qt::QueuedConnection);
        });
        {
            const QMutexLocker lock(&FMutex);
            FRunner = &runner;
            if (FStopRequested)
                runner.RequestStop();
        }
        ok = runner.Run(error);
        const QMutexLocker lock(&FMutex);
        FRunner = nullptr;
    }
    QMetaObject::invokeMethod(
        this, [this, ok, error] { Done(ok, error); }, Qt::QueuedConnection);
}

void TMatchSession::Done(bool ok, const QString& error) {
    FThread->wait();
    delete FThread;
    FThread = nullptr;
    Q_EMIT Finished(ok, error);
}
