#include "book/book_build_job.h"

#include <QThread>

TBookBuildJob::TBookBuildJob(TBookGameSource source, QObject* parent)
    : QObject(parent), FSource(std::move(source)) {
    qRegisterMetaType<TBookBuildReport>();
}

TBookBuildJob::TBookBuildJob(TGameLoader loader, QObject* parent)
    : TBookBuildJob(BookGamesOf(std::move(loader)), parent) {}

TBookBuildJob::~TBookBuildJob() {
    Cancel();
    Wait();
    delete FThread; // its finished signal, queued to this object, dies with it
}

bool TBookBuildJob::Start(const TBookBuildSettings& settings) {
    if (FThread)
        return false;
    FCancel = false;
    auto report = std::make_shared<TBookBuildReport>();
    TBookBuildHooks hooks;
    // Signals emitted from the worker are queued to this object's thread.
    hooks.Log = [this](const QString& line) { Q_EMIT LogAdded(line); };
    hooks.Progress = [this, last = std::make_shared<int>(-1)](int done, int total) {
        // A step of the bar each half percent is enough; a signal per game or position is not.
        const int step = total > 0 ? int(qint64(done) * 200 / total) : 0;
        if (step != *last || done == total) {
            *last = step;
            Q_EMIT Progressed(done, total);
        }
    };
    hooks.Cancelled = [this] { return FCancel.load(); };
    FThread = QThread::create([this, settings, hooks, report] {
        *report = BuildBook(settings, FSource, hooks);
    });
    connect(FThread, &QThread::finished, this, [this, report] {
        FThread->deleteLater();
        FThread = nullptr;
        Q_EMIT Finished(*report);
    });
    FThread->start();
    return true;
}

void TBookBuildJob::Cancel() {
    FCancel = true;
}

void TBookBuildJob::Wait() {
    if (FThread)
        FThread->wait();
}
