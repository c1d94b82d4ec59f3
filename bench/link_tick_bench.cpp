// Prints what one scan tick of the board link costs on a real X server: the outside window of
// tests/fixtures at pitch 48, calibrated, then many ticks on an unchanged board (the common
// case). Each figure is per tick: wall time and this process's CPU time, for the capture of the
// sample area (one request to the server, pixels converted), the fingerprints and codes computed
// from it, and the whole tick of the link. The X server's own work is not in the CPU figures.
// Run from the build: bin/link_tick_bench. With $DISPLAY unset it starts a private Xvfb (no
// window manager); with $DISPLAY set it uses that desktop, where the window must stay uncovered.

#include "game/tick_source.h"
#include "link/calibration.h"
#include "link/connector.h"
#include "link/fingerprint.h"
#include "link/x11_display.h"
#include "link/x11_input.h"
#include "link/x11_screen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

constexpr int kPitch = 48;
constexpr int kTicks = 500;
const QPoint kOrigin(30, 30);

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Runs work kTicks times and prints wall and CPU milliseconds per run.
void Measure(const char* what, const std::function<void()>& work) {
    work(); // warm up
    QElapsedTimer wall;
    wall.start();
    const double cpu = CpuMs();
    for (int i = 0; i < kTicks; ++i)
        work();
    std::printf("%-34s wall %.3f ms  cpu %.3f ms\n", what, wall.nsecsElapsed() / 1e6 / kTicks,
                (CpuMs() - cpu) / kTicks);
}

QByteArray ReadLine(QProcess& process, const QByteArray& prefix) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000 && process.state() != QProcess::NotRunning) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith(prefix))
                return line;
        }
        process.waitForReadyRead(100);
    }
    return {};
}

// Calibrates on the board of the outside window top and measures; the exit code of the bench.
int Run(const QByteArray& displayName, TLinkWindow top) {
    TX11Display display(displayName);
    TX11Screen screen(display);
    TX11Input input(display);
    const std::optional<QRect> topRect = screen.WindowRect(top);
    const TLinkWindow board = topRect ? screen.WindowAt(topRect->center()) : 0;
    TConnConfig config;
    config.proj_name = QStringLiteral("bench");
    config.title = QStringLiteral("计时棋盘");
    config.mask_radius = 8;
    if (board == 0 || !Calibrate(screen, board, kOrigin, config)) {
        std::fprintf(stderr, "calibration failed\n");
        return 1;
    }
    const QRect bounds = SampleBounds(config);
    const TPieceCrcs pieceCrc = PieceCrcTable(config);
    std::printf("sample area %dx%d pixels\n", bounds.width(), bounds.height());

    std::optional<TLinkPixels> pixels;
    screen.UseSharedMemory(false);
    Measure("capture, pixels over the socket", [&] { pixels = screen.Capture(board, bounds); });
    screen.UseSharedMemory(true);
    Measure("capture, pixels in shared memory", [&] { pixels = screen.Capture(board, bounds); });
    if (!pixels)
        return 1;
    Measure("fingerprints and codes", [&] {
        const TLinkCodes codes =
            CodesOf(pieceCrc, SampleFingerprints(*pixels, bounds.topLeft(), config));
        if (codes[0] == 0)
            std::abort(); // the black rook must be read, or the figures mean nothing
    });

    TElapsedTickSource ticks;
    TConnector connector(screen, input, ticks);
    connector.SetConfig(&config);
    int games = 0;
    QObject::connect(&connector, &TConnector::NewGame, [&games] { ++games; });
    const bool linked = connector.Connect(top, -1);
    connector.ScanTick(); // a board counts once two scans in a row read it
    if (!linked || games != 1) {
        std::fprintf(stderr, "the link did not see the start position\n");
        return 1;
    }
    Measure("whole scan tick", [&] { connector.ScanTick(); });
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QProcess server;
    QByteArray displayName = qgetenv("DISPLAY");
    if (displayName.isEmpty()) {
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && server.waitForReadyRead(20000))
            number += server.readAllStandardOutput();
        if (!number.contains('\n')) {
            std::fprintf(stderr, "Xvfb did not start\n");
            return 1;
        }
        displayName = ':' + number.trimmed();
    }
    std::printf("display %s, pitch %d, %d ticks\n", displayName.constData(), kPitch, kTicks);

    QProcess outside;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(displayName));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    outside.setProcessEnvironment(environment);
    outside.start(QStringLiteral(TESSALY_OUTSIDE_BOARD),
                  {QStringLiteral("--pitch"), QString::number(kPitch), QStringLiteral("--origin"),
                   QStringLiteral("30,30"), QStringLiteral("--caption"),
                   QStringLiteral("计时棋盘")});
    const QByteArray shown = ReadLine(outside, "shown ");
    if (shown.isEmpty()) {
        std::fprintf(stderr, "the outside window did not come up\n");
        return 1;
    }
    const TLinkWindow top = shown.mid(6).toULong();
    QThread::msleep(500); // mapped and painted
    const int result = Run(displayName, top);
    outside.kill();
    outside.waitForFinished(5000);
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        server.waitForFinished(5000);
    }
    return result;
}
