#pragma once

#include "engine/engine_dialect.h"
#include "engine/engine_options.h"
#include "engine/line_assembler.h"
#include "engine/protocol_driver.h"
#include "engine/protocol_log.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTimer>

// The engine link: the engine's child process, its lines both ways, the protocol log, the
// protocol driver and the dialect translation between them. Lives on the main thread; the
// process's signals take the place of a reader thread. Handlers of its signals must not delete
// the object directly (use deleteLater); they may call any operation, LoadEngine included.
class CEngine : public QObject {
    Q_OBJECT

public:
    using TLogKind = TProtocolLog::TKind;
    static constexpr int kDefaultHandshakeMs = 10000;

    explicit CEngine(QObject* parent = nullptr);
    ~CEngine() override;

    // Settings given by the owner before LoadEngine.
    void SetLogEnabled(bool on) { FLogEnabled = on; }
    bool LogEnabled() const { return FLogEnabled; }
    void SetProtocol(TEngineProtocol protocol) { FProtocol = protocol; }
    void SetHandshakeTimeout(int milliseconds) { FHandshakeMs = milliseconds; }

    // Starts the engine (no shell: the program with its arguments) in the working folder, sends
    // "uci" and waits for "uciok". False when it cannot start or does not answer in time; the
    // caller reports "加载引擎失败!". May be called again to restart, on the same or another
    // engine.
    bool LoadEngine(const QString& engineFile, const QString& workingFolder,
                    const QStringList& arguments = {});
    // The same start without waiting: returns at once, and EngineStarted or EngineStartFailed
    // follows from the event loop. Operations called meanwhile are parked by the driver.
    void StartEngine(const QString& engineFile, const QString& workingFolder,
                     const QStringList& arguments = {});
    // Whether a StartEngine is still waiting for "uciok".
    bool IsStarting() const { return FHandshakeTimer.isActive(); }
    // Why the last LoadEngine failed, for diagnostics (empty after a success).
    const QString& LoadError() const { return FLoadError; }
    // Ends the engine process and forgets the protocol state.
    void Shutdown();

    // Writes one contract line (translated into the engine's dialect). Raises TessalyError with
    // "WriteFile to engine fail..." when the engine is gone, "WirteFile ... not complete" when
    // the line cannot be written whole.
    bool SendLine(const QString& text);
    void WriteLog(const QString& text, TLogKind kind);
    // The scheduling class of the engine: given to the next engine started before it runs, and
    // to every thread of a running one. False when a running thread could not be changed
    // (raising a priority may need privileges).
    bool SetPriority(TEnginePriority priority);

    bool IsRunning() const { return FRunning; }
    qint64 ProcessId() const { return FProcess ? FProcess->processId() : 0; }
    TEngineProtocol Dialect() const { return FDialect.Protocol(); }
    const QString& EngineName() const { return FEngineName; }
    // The "option ..." lines of the engine's answer to "uci", as it sent them.
    const QStringList& OptionLines() const { return FOptionLines; }
    QString LogFileName() const { return FLog.FileName(); }

    // The protocol operations; see TProtocolDriver.
    void SetOption(const QString& name, const QString& value, bool park) {
        FDriver.SetOption(name, value, park);
    }
    void StartSearch(const QString& positionCommand, const QString& searchCommand) {
        FDriver.StartSearch(positionCommand, searchCommand);
    }
    void Stop() { FDriver.Stop(); }
    void PonderHit() { FDriver.PonderHit(); }
    void NewGame() { FDriver.NewGame(); }
    void Evaluate(const QString& positionText) { FDriver.Evaluate(positionText); }
    bool IsSearching() const { return FDriver.IsSearching(); }
    // The driver itself, for logic that takes one (the game controller). Its output handler
    // belongs to this object: listen to EngineOutput instead of replacing it.
    TProtocolDriver& Driver() { return FDriver; }
    const TProtocolDriver& Driver() const { return FDriver; }

Q_SIGNALS:
    // Each chunk of complete lines from the engine, in the contract's terms.
    void EngineOutput(const QStringList& lines);
    // The same chunk as the engine wrote it, before the dialect's translation and before
    // EngineOutput: what a person checking an engine wants to read.
    void RawOutput(const QStringList& lines);
    // Each line as it goes on the wire, before it is written.
    void LineSent(const QString& line);
    // The engine process ended on its own (exited, crashed or was killed from outside).
    void EngineTerminated(int exitCode, bool crashed);
    // An error raised while the engine's output was handled (a parked command could not be sent).
    void EngineError(const QString& message);
    // The outcome of StartEngine: "uciok" came, or the engine did not start (LoadError says why).
    void EngineStarted();
    void EngineStartFailed(const QString& reason);

private:
    class TSink : public TEngineLineSink {
    public:
        explicit TSink(CEngine& engine) : FEngine(engine) {}
        void SendLine(const QString& line) override { FEngine.SendLine(line); }

    private:
        CEngine& FEngine;
    };

    void Launch(const QString& engineFile, const QString& workingFolder,
                const QStringList& arguments);
    void Started();
    bool Handshake(QString& reason);
    // Takes output read before "uciok"; true once "uciok" is among it.
    bool TakeHandshakeOutput(const QByteArray& chunk);
    void FinishHandshake();
    void ReadHandshakeOutput();
    void FailStart(const QString& reason);
    QString NoUciOkReason() const;
    QString EndedReason() const;
    void WriteWire(const QString& line);
    void ReadOutput();
    void Deliver(const QList<QByteArray>& lines);
    void ProcessFinished(int exitCode, QProcess::ExitStatus status);

    TSink FSink{*this};
    TProtocolDriver FDriver{FSink};
    TEngineDialect FDialect;
    TLineAssembler FAssembler;
    TProtocolLog FLog;
    QPointer<QProcess> FProcess;
    QList<QByteArray> FHandshakeLines; // read while waiting for "uciok", not yet delivered
    qsizetype FHandshakeBytes = 0;
    int FStartSerial = 0;   // a failure noticed for an earlier start is not reported
    QTimer FHandshakeTimer; // runs while StartEngine waits for "uciok"
    QString FEngineName;
    QStringList FOptionLines;
    QString FLoadError;
    QString FProtocolNote; // the dialect chosen, for the protocol log
    TEngineProtocol FProtocol = TEngineProtocol::Auto;
    TEnginePriority FPriority = TEnginePriority::Normal;
    int FHandshakeMs = kDefaultHandshakeMs;
    bool FLogEnabled = false;
    bool FRunning = false;
};
