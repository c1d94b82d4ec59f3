#pragma once

#include "book/book_build.h"
#include "book/book_pgn_reader.h"

#include <QObject>
#include <atomic>

class QThread;

// One book build run in a worker thread, so the window stays responsive. The log lines and the
// progress reach the owner's thread as signals, in order; Finished comes last. The maker's
// dialog is a view over it and tests drive it directly.
class TBookBuildJob : public QObject {
    Q_OBJECT

public:
    explicit TBookBuildJob(TBookGameSource source = ReadBookPgnFile, QObject* parent = nullptr);
    // Games read by a loader of whole games.
    explicit TBookBuildJob(TGameLoader loader, QObject* parent = nullptr);
    ~TBookBuildJob() override; // cancels a running build and waits for it

    // False when a build is already running.
    bool Start(const TBookBuildSettings& settings);
    // Asks the running build to stop; it removes the half-written book file.
    void Cancel();
    bool IsRunning() const { return FThread != nullptr; }
    // Blocks until the running build has ended (its Finished is still delivered later).
    void Wait();

Q_SIGNALS:
    void LogAdded(const QString& line);
    // Progress of the stage: the games read, then the positions written.
    void Progressed(int done, int total);
    void Finished(const TBookBuildReport& report);

private:
    TBookGameSource FSource;
    QThread* FThread = nullptr;
    std::atomic<bool> FCancel{false};
};
