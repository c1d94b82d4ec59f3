#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

// Where the protocol driver writes its command lines. A failed write raises TessalyError.
class TEngineLineSink {
public:
    virtual ~TEngineLineSink() = default;
    virtual void SendLine(const QString& line) = 0;
};

// Options parked until the engine is free, ordered by name; a later value replaces an earlier.
// A null value (QString()) presses a button: the line has no value part.
using TUciOptions = QMap<QString, QString>;

// The engine protocol's state machine: nothing but "uci" before "uciok", at most one search at a
// time, and every option change or new game confirmed by "isready"/"readyok" before the next
// search. Requests made while the engine is busy are parked and sent, in a fixed order, once its
// output shows it is free. Pure logic over a line sink, so it runs without a process.
class TProtocolDriver {
public:
    using OutputHandler = std::function<void(const QStringList& lines)>;

    explicit TProtocolDriver(TEngineLineSink& sink) : FSink(sink) {}

    // Called with every chunk of lines, after the driver has read them.
    void SetOutputHandler(OutputHandler handler) { FOnOutput = std::move(handler); }

    void SetOption(const QString& name, const QString& value, bool park);
    void StartSearch(const QString& positionCommand, const QString& searchCommand);
    // Both act on the newest search asked for: a parked search gets its "stop" or "ponderhit"
    // right after it goes out, since the caller has already given up the running one.
    void Stop();
    void PonderHit();
    // Forgets a parked search, with any stop or ponderhit asked for it; it never goes out.
    void DropPendingSearch();
    void NewGame();
    void Evaluate(const QString& positionText);

    // One chunk of complete lines from the engine.
    void ProtocolStep(const QStringList& lines);
    // Forgets everything, as before the first "uci" (for a restarted engine).
    void Reset();

    bool IsSearching() const { return FSearching; }
    bool IsUciOk() const { return FUciOk; }
    bool IsReady() const { return FReady; }
    bool IsFree() const { return FUciOk && FReady && !FSearching; }
    const TUciOptions& PendingOptions() const { return FPendingOptions; }
    bool HasPendingSearch() const { return !FPendingSearch.isEmpty(); }
    bool HasPendingNewGame() const { return !FPendingNewGame.isEmpty(); }

private:
    void ReadLine(const QString& line);
    void SendOptions(const TUciOptions& options);
    void SendSearch(const QString& positionCommand, const QString& searchCommand);
    void SendNewGame();

    TEngineLineSink& FSink;
    OutputHandler FOnOutput;
    bool FUciOk = false;
    bool FSearching = false;
    bool FReady = false;
    bool FStopSent = false;
    bool FPonderHitSent = false;
    TUciOptions FPendingOptions;
    QString FPendingPosition;
    QString FPendingSearch;
    bool FPendingStop = false;
    bool FPendingPonderHit = false;
    QString FPendingNewGame;
};
