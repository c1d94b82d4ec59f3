// Start-up figures of the real program under a private Xvfb: the time from starting the process
// to its first top-level window being mapped (seen as MapNotify on the root window), and to the
// engine being ready (the program's "tessaly: engine ready" line on standard error, printed when
// TESSALY_TRACE_STARTUP is set). XBoard's xiangqi window without an engine is timed the same way
// when xboard is installed.
//   startup_bench [RUNS [PROGRAM...]]   (defaults: 10, the tessaly beside this benchmark)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <X11/Xlib.h>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

QTextStream out(stdout);
constexpr int kRunTimeoutMs = 30000;
// After the window, how long the engine's line is waited for: the program's own handshake limit
// (a program without the line, such as an older build, costs this much per run).
constexpr int kEngineTimeoutMs = 10000;
constexpr int kMinWindowSide = 100;

// A private X server, so that no other window is mapped while we watch.
class TXvfb {
public:
    bool Start() {
        FProcess.setProgram(QStringLiteral("Xvfb"));
        FProcess.setArguments(
            {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        FProcess.setProcessChannelMode(QProcess::SeparateChannels);
        FProcess.setStandardErrorFile(QProcess::nullDevice());
        FProcess.start();
        if (!FProcess.waitForStarted() || !FProcess.waitForReadyRead(10000))
            return false;
        FName = QStringLiteral(":") + QString::fromLatin1(FProcess.readLine()).trimmed();
        FDisplay = XOpenDisplay(FName.toLatin1().constData());
        if (FDisplay == nullptr)
            return false;
        XSelectInput(FDisplay, DefaultRootWindow(FDisplay), SubstructureNotifyMask);
        // A window gone before we ask for its size must not end the benchmark.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        XSync(FDisplay, True);
        return true;
    }
    ~TXvfb() {
        if (FDisplay != nullptr)
            XCloseDisplay(FDisplay);
        FProcess.terminate();
        FProcess.waitForFinished(3000);
    }
    const QString& Name() const { return FName; }
    Display* Connection() const { return FDisplay; }
    // True when a top-level window was mapped among the events waiting: no pop-up, and big
    // enough to be a program's window rather than a helper (XBoard maps a 10 x 10 one first).
    bool TakeMapNotify() {
        bool mapped = false;
        while (XPending(FDisplay) > 0) {
            XEvent event;
            XNextEvent(FDisplay, &event);
            if (event.type != MapNotify || event.xmap.override_redirect)
                continue;
            XWindowAttributes attributes;
            if (XGetWindowAttributes(FDisplay, event.xmap.window, &attributes) &&
                attributes.width >= kMinWindowSide && attributes.height >= kMinWindowSide)
                mapped = true;
        }
        return mapped;
    }

private:
    QProcess FProcess;
    QString FName;
    Display* FDisplay = nullptr;
};

struct TRun {
    std::optional<double> windowMs;
    std::optional<double> engineMs;
};

// Starts the program once and times the window and, when watched for, the engine's line.
TRun RunOnce(TXvfb& x, const QString& program, const QStringList& arguments,
             const QProcessEnvironment& environment, bool watchEngine) {
    x.TakeMapNotify(); // nothing left over from the run before
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    TRun run;
    QElapsedTimer clock;
    QEventLoop loop;
    const auto done = [&] { return run.windowMs && (run.engineMs || !watchEngine); };
    QSocketNotifier notifier(ConnectionNumber(x.Connection()), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
        if (x.TakeMapNotify() && !run.windowMs) {
            run.windowMs = clock.nsecsElapsed() / 1e6;
            QTimer::singleShot(kEngineTimeoutMs, &loop, &QEventLoop::quit);
        }
        if (done())
            loop.quit();
    });
    QObject::connect(&process, &QProcess::readyReadStandardError, &loop, [&] {
        const QByteArray text = process.readAllStandardError();
        if (text.contains("tessaly: engine ready") && !run.engineMs)
            run.engineMs = clock.nsecsElapsed() / 1e6;
        if (done())
            loop.quit();
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kRunTimeoutMs, &loop, &QEventLoop::quit);
    clock.start();
    process.start();
    loop.exec();
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(3000);
    }
    return run;
}

QString Median(std::vector<double> values, int runs) {
    if (values.empty())
        return QStringLiteral("-");
    std::sort(values.begin(), values.end());
    const double median = values.size() % 2
                              ? values[values.size() / 2]
                              : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
    return QStringLiteral("%1 ms (min %2, max %3, %4/%5 runs)")
        .arg(median, 0, 'f', 0)
        .arg(values.front(), 0, 'f', 0)
        .arg(values.back(), 0, 'f', 0)
        .arg(values.size())
        .arg(runs);
}

// One program under test, with its figures.
struct TSubject {
    QString label;
    QString program;
    QStringList arguments;
    bool watchEngine = false;
    std::vector<double> window;
    std::vector<double> engine;
};

void Report(const TSubject& subject, int runs) {
    out << subject.label << "\n  to a visible window: " << Median(subject.window, runs) << "\n";
    if (subject.watchEngine)
        out << "  to the engine ready: " << Median(subject.engine, runs) << "\n";
}

// A program folder of its own: a copy of the program beside the build's pictures and sounds, so
// that the build's folder keeps no settings, game or lock of these runs.
bool MakeProgramFolder(const QString& program, const QDir& folder) {
    const QDir source = QFileInfo(program).absoluteDir();
    const QString copy = folder.filePath(QFileInfo(program).fileName());
    if (!QFile::copy(program, copy))
        return false;
    for (const char* name : {"png", "wav"}) {
        if (!QFileInfo(source.filePath(QLatin1String(name))).isDir() ||
            !QFile::link(source.filePath(QLatin1String(name)),
                         folder.filePath(QLatin1String(name))))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? std::max(1, args[1].toInt()) : 10;
    QStringList programs = args.mid(2);
    if (programs.isEmpty())
        programs << QStringLiteral(TESSALY_PROGRAM_DIR "/tessaly");
    TXvfb x;
    if (!x.Start()) {
        out << "Xvfb did not start\n";
        return 1;
    }
    QTemporaryDir home;
    QDir(home.path()).mkdir(QStringLiteral("runtime"));
    std::vector<TSubject> subjects;
    for (int i = 0; i < programs.size(); ++i) {
        const QString folder = QStringLiteral("program%1").arg(i);
        QDir(home.path()).mkdir(folder);
        if (!QFileInfo(programs[i]).isExecutable() ||
            !MakeProgramFolder(programs[i], QDir(home.filePath(folder)))) {
            out << programs[i] << ": not found, or no program folder could be made for it\n";
            return 1;
        }
        TSubject subject;
        subject.label = QStringLiteral("tessaly (%1)").arg(programs[i]);
        subject.program = QDir(home.filePath(folder)).filePath(QFileInfo(programs[i]).fileName());
        subject.watchEngine = true;
        subjects.push_back(subject);
    }
    const QString xboard = QStandardPaths::findExecutable(
        QStringLiteral("xboard"), {QStringLiteral("/usr/games"), QStringLiteral("/usr/bin")});
    if (xboard.isEmpty())
        out << "xboard: not installed (apt-get install xboard)\n";
    else
        subjects.push_back({QStringLiteral("xboard -variant xiangqi -ncp"),
                            xboard,
                            {"-variant", "xiangqi", "-ncp"},
                            false,
                            {},
                            {}});

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), x.Name());
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("TESSALY_TRACE_STARTUP"), QStringLiteral("1"));

    out << "display " << x.Name() << ", " << runs << " runs of each program, taken in turn so "
        << "that they share the machine's load; the first start of each makes its settings\n";
    out.flush();
    for (int i = 0; i < runs; ++i) {
        for (TSubject& subject : subjects) {
            // A program that did not report its engine in its first run (an older build) is not
            // waited for again.
            const bool watch = subject.watchEngine && (i == 0 || !subject.engine.empty());
            const TRun run = RunOnce(x, subject.program, subject.arguments, environment, watch);
            if (run.windowMs)
                subject.window.push_back(*run.windowMs);
            if (run.engineMs)
                subject.engine.push_back(*run.engineMs);
        }
    }
    for (const TSubject& subject : subjects)
        Report(subject, runs);
    return 0;
}
