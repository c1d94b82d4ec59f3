#include "engine/engine.h"

#include "config/tessaly_error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>

namespace {

// Output an engine may print before "uciok" (option lists run to a few kilobytes).
constexpr qsizetype kMaxHandshakeBytes = 16 << 20;

[[noreturn]] void RaiseWriteFail(int code) {
    throw TessalyError(CEngine::tr("向引擎写入失败. 错误代码=%1, 错误信息=%2.")
                           .arg(code)
                           .arg(QString::fromLocal8Bit(std::strerror(code))));
}

[[noreturn]] void RaiseIncomplete(const QByteArray& buffer, qint64 written) {
    throw TessalyError(CEngine::tr("向引擎写入不完整.(%1) 长度=%2, 写入=%3.")
                           .arg(QString::fromUtf8(buffer))
                           .arg(buffer.size())
                           .arg(written));
}

// Linux gives each thread its own nice value and setpriority on the process id reaches only
// the first thread, so each thread is set. Threads that end meanwhile are no failure.
bool SetNiceOfEveryThread(qint64 pid, int nice) {
    const QStringList threads = QDir(QStringLiteral("/proc/%1/task").arg(pid))
                                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads.isEmpty())
        return ::setpriority(PRIO_PROCESS, static_cast<id_t>(pid), nice) == 0;
    bool all = true;
    for (const QString& thread : threads) {
        const auto tid = static_cast<id_t>(thread.toLongLong());
        if (::setpriority(PRIO_PROCESS, tid, nice) != 0 && errno != ESRCH)
            all = false;
    }
    return all;
}

} // namespace

CEngine::CEngine(QObject* parent) : QObject(parent) {
    FDriver.SetOutputHandler([this](const QStringList& lines) { Q_EMIT EngineOutput(lines); });
    FHandshakeTimer.setSingleShot(true);
    connect(&FHandshakeTimer, &QTimer::timeout, this, [this] { FailStart(NoUciOkReason()); });
}

CEngine::~CEngine() {
    Shutdown();
}

QString CEngine::NoUciOkReason() const {
    return tr("%1 毫秒内引擎没有回答 \"uciok\" (已输出 %2 字节)")
        .arg(FHandshakeMs)
        .arg(FHandshakeBytes);
}

QString CEngine::EndedReason() const {
    return tr("引擎在回答 \"uciok\" 之前结束了 (退出代码 %1)")
        .arg(FProcess ? FProcess->exitCode() : 0);
}

void CEngine::Launch(const QString& engineFile, const QString& workingFolder,
                     const QStringList& arguments) {
    Shutdown();
    ++FStartSerial;
    FDialect = TEngineDialect(TEngineProtocol::Native); // "uci" goes out as it is
    FProcess = new QProcess(this);
    // A relative path names the file from our current folder, not from the engine's working
    // folder; a bare name is looked up on PATH.
    FProcess->setProgram(engineFile.contains(u'/') ? QFileInfo(engineFile).absoluteFilePath()
                                                   : engineFile);
    FProcess->setArguments(arguments);
    FProcess->setWorkingDirectory(workingFolder);
    FProcess->setProcessChannelMode(QProcess::MergedChannels);
}

void CEngine::Started() {
    FRunning = true;
    if (FLogEnabled)
        FLog.Open(FProcess->workingDirectory());
}

bool CEngine::LoadEngine(const QString& engineFile, const QString& workingFolder,
                         const QStringList& arguments) {
    Launch(engineFile, workingFolder, arguments);
    FProcess->start(QIODevice::ReadWrite);
    if (!FProcess->waitForStarted()) {
        const QString reason = FProcess->errorString();
        Shutdown();
        FLoadError = reason;
        return false;
    }
    Started();
    QString reason;
    if (!Handshake(reason)) {
        Shutdown();
        FLoadError = reason;
        return false;
    }
    FinishHandshake();
    return true;
}

void CEngine::StartEngine(const QString& engineFile, const QString& workingFolder,
                          const QStringList& arguments) {
    Launch(engineFile, workingFolder, arguments);
    QProcess* process = FProcess;
    connect(process, &QProcess::started, this, [this] {
        Started();
        try {
            SendLine(QStringLiteral("uci"));
        } catch (const TessalyError& error) {
            FailStart(error.Message());
        }
    });
    connect(process, &QProcess::readyRead, this, &CEngine::ReadHandshakeOutput);
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            FailStart(FProcess ? FProcess->errorString() : QString());
    });
    connect(process, &QProcess::finished, this,
            [this, process](int exitCode, QProcess::ExitStatus status) {
                ReadHandshakeOutput();
                if (FProcess != process)
                    return; // restarted or shut down by the owner meanwhile
                if (IsStarting())
                    FailStart(EndedReason());
                else // it answered and ended in one go: its end is reported as any other
                    ProcessFinished(exitCode, status);
            });
    FHandshakeTimer.start(FHandshakeMs);
    process->start(QIODevice::ReadWrite);
}

void CEngine::ReadHandshakeOutput() {
    if (!FProcess || !IsStarting())
        return;
    if (TakeHandshakeOutput(FProcess->readAll())) {
        FHandshakeTimer.stop();
        FinishHandshake();
        Q_EMIT EngineStarted();
    } else if (FHandshakeBytes > kMaxHandshakeBytes) {
        FailStart(NoUciOkReason());
    }
}

void CEngine::FailStart(const QString& reason) {
    Shutdown();
    FLoadError = reason;
    // Always from the event loop: QProcess may report a program it cannot run inside start().
    const int serial = FStartSerial;
    QMetaObject::invokeMethod(
        this,
        [this, serial, reason] {
            if (serial == FStartSerial)
                Q_EMIT EngineStartFailed(reason);
        },
        Qt::QueuedConnection);
}

bool CEngine::Handshake(QString& reason) {
    try {
        SendLine(QStringLiteral("uci"));
    } catch (const TessalyError& error) {
        reason = error.Message();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 left = FHandshakeMs - clock.elapsed();
        if (left <= 0 || FHandshakeBytes > kMaxHandshakeBytes) {
            reason = NoUciOkReason();
            return false;
        }
        if (!FProcess->waitForReadyRead(int(qMin<qint64>(left, 100))) &&
            FProcess->bytesAvailable() == 0) {
            if (FProcess->state() == QProcess::NotRunning) {
                reason = EndedReason();
                return false;
            }
            continue;
        }
        if (TakeHandshakeOutput(FProcess->readAll()))
            return true;
    }
}

bool CEngine::TakeHandshakeOutput(const QByteArray& chunk) {
    FHandshakeBytes += chunk.size();
    bool uciOk = false;
    for (const QByteArray& line : FAssembler.Feed(chunk)) {
        FHandshakeLines.append(line);
        uciOk = uciOk || line.startsWith("uciok");
        if (FEngineName.isEmpty() && line.startsWith("id name "))
            FEngineName = QString::fromUtf8(line.mid(8)).trimmed();
        if (line.startsWith("option "))
            FOptionLines.append(QString::fromUtf8(line));
    }
    return uciOk;
}

void CEngine::FinishHandshake() {
    // The engine answers "uci" at our own priority and gets its own only now: at idle priority
    // on a busy machine it could miss the handshake's time-out. Threads it starts later inherit
    // the value from the thread that starts them.
    SetNiceOfEveryThread(FProcess->processId(), NiceValue(FPriority));
    TEngineProtocol protocol = FProtocol;
    if (protocol == TEngineProtocol::Auto) {
        QStringList answer;
        for (const QByteArray& line : FHandshakeLines)
            answer.append(QString::fromUtf8(line));
        protocol = TEngineDialect::Detect(answer);
    }
    FDialect = TEngineDialect(protocol);
    // Logged after the answer it was decided from, when that answer is delivered.
    FProtocolNote = QStringLiteral("Engine protocol: %1 (setting %2)")
                        .arg(TEngineDialect::Name(protocol), TEngineDialect::Name(FProtocol));
    FProcess->disconnect(this);
    connect(FProcess, &QProcess::readyRead, this, &CEngine::ReadOutput);
    connect(FProcess, &QProcess::finished, this, &CEngine::ProcessFinished);
    // The handshake's lines reach the driver from the event loop, as any later output does, so
    // that the owner can park its options first.
    QTimer::singleShot(0, this, &CEngine::ReadOutput);
}

void CEngine::Shutdown() {
    if (FProcess) {
        QProcess* process = FProcess;
        FProcess = nullptr;
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(3000);
        }
        // Not deleted here: Shutdown may run inside one of the process's own signals.
        process->deleteLater();
    }
    FHandshakeTimer.stop();
    FHandshakeBytes = 0;
    FRunning = false;
    FLoadError.clear();
    FLog.Close();
    FDriver.Reset();
    FAssembler.Clear();
    FHandshakeLines.clear();
    FEngineName.clear();
    FOptionLines.clear();
    FProtocolNote.clear();
}

bool CEngine::SendLine(const QString& text) {
    for (const QString& line : FDialect.ToEngine(text))
        WriteWire(line);
    return true;
}

void CEngine::WriteWire(const QString& line) {
    if (FLogEnabled)
        WriteLog(line, TLogKind::Gui);
    Q_EMIT LineSent(line);
    const QByteArray buffer = line.toUtf8() + '\n';
    // A line break inside the text would smuggle a second command to the engine.
    if (line.contains(u'\n') || line.contains(u'\r'))
        RaiseIncomplete(buffer, 0);
    if (!FRunning || !FProcess || FProcess->state() != QProcess::Running)
        RaiseWriteFail(EPIPE);
    const qint64 written = FProcess->write(buffer);
    if (written < 0)
        RaiseWriteFail(EPIPE);
    if (written < buffer.size())
        RaiseIncomplete(buffer, written);
}

void CEngine::WriteLog(const QString& text, TLogKind kind) {
    FLog.Write(text, kind);
}

bool CEngine::SetPriority(TEnginePriority priority) {
    FPriority = priority;
    if (!FRunning || !FProcess)
        return true;
    return SetNiceOfEveryThread(FProcess->processId(), NiceValue(priority));
}

void CEngine::ReadOutput() {
    if (IsStarting())
        return; // a stale call of an earlier start: this output belongs to the handshake
    QList<QByteArray> lines = std::exchange(FHandshakeLines, {});
    if (FProcess)
        lines.append(FAssembler.Feed(FProcess->readAll()));
    if (!lines.isEmpty())
        Deliver(lines);
}

void CEngine::Deliver(const QList<QByteArray>& lines) {
    QStringList raw;
    raw.reserve(lines.size());
    for (const QByteArray& bytes : lines)
        raw.append(QString::fromUtf8(bytes));
    QStringList contract;
    contract.reserve(raw.size());
    for (const QString& line : raw) {
        if (FLogEnabled)
            WriteLog(line, TLogKind::Engine);
        contract.append(FDialect.FromEngine(line));
    }
    const QPointer<CEngine> self(this);
    Q_EMIT RawOutput(raw);
    if (!self)
        return;
    if (!FProtocolNote.isEmpty() && FLogEnabled)
        WriteLog(FProtocolNote, TLogKind::Debug);
    FProtocolNote.clear();
    // Nothing may escape into the event loop: a failed send of a parked command is reported.
    try {
        FDriver.ProtocolStep(contract);
    } catch (const TessalyError& error) {
        if (self)
            Q_EMIT EngineError(error.Message());
    } catch (const std::exception& error) {
        if (self)
            Q_EMIT EngineError(QString::fromLocal8Bit(error.what()));
    }
}

void CEngine::ProcessFinished(int exitCode, QProcess::ExitStatus status) {
    const QPointer<CEngine> self(this);
    ReadOutput();
    if (!self)
        return;
    const QByteArray rest = FAssembler.TakeRest();
    if (!rest.isEmpty())
        Deliver({rest});
    if (!self)
        return;
    FRunning = false;
    if (FLogEnabled)
        WriteLog(QStringLiteral("Engine ended, exit code %1%2")
                     .arg(exitCode)
                     .arg(status == QProcess::CrashExit ? QStringLiteral(" (crashed)") : QString()),
                 TLogKind::Debug);
    Q_EMIT EngineTerminated(exitCode, status == QProcess::CrashExit);
}
