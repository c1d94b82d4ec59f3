#pragma once

#include "match/match_options.h"
#include "match/match_runner.h"

#include <QMutex>
#include <QObject>
#include <vector>

class QThread;

// A match played in the background for the window: the headless runner on a thread of its own
// (its engines and their events live there), its results handed to this object's thread as each
// game ends. Stop ends the match cleanly: the games under way are left out, the played ones stay
// (in the PGN file too).
class TMatchSession : public QObject {
    Q_OBJECT

public:
    explicit TMatchSession(QObject* parent = nullptr);
    // Stops a match under way and waits for its thread.
    ~TMatchSession() override;

    // Starts the match; false while one is under way.
    bool Start(const TMatchOptions& options);
    void Stop();
    bool IsRunning() const { return FThread != nullptr; }

    const TMatchOptions& Options() const { return FOptions; }
    // The games finished so far, in the order they ended.
    const std::vector<TMatchGameResult>& Games() const { return FGames; }

Q_SIGNALS:
    void GameFinished(const TMatchGameResult& game);
    // The match is over: played out, stopped, or ended by `error` (empty when ok).
    void Finished(bool ok, const QString& error);

private:
    void Play(const TMatchOptions& options);
    void Done(bool ok, const QString& error);

    TMatchOptions FOptions;
    std::vector<TMatchGameResult> FGames;
    QThread* FThread = nullptr;
    QMutex FMutex; // guards the two below, shared with the match's thread
    TMatchRunner* FRunner = nullptr;
    bool FStopRequested = false;
};
