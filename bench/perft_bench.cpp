// Perft from the start position, timed, beside the same count by fairy-stockfish on this machine.
// Usage: perft_bench [DEPTH [RUNS [ENGINE]]]   (defaults 5, 3, /usr/games/fairy-stockfish)

#include "position/movegen.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct Timing {
    uint64_t nodes = 0;
    double seconds = 0;
};

void Print(const char* who, int depth, const Timing& t) {
    std::printf("%-16s perft %d: %llu nodes in %.3f s = %.1f M nodes/s\n", who, depth,
                static_cast<unsigned long long>(t.nodes), t.seconds, t.nodes / t.seconds / 1e6);
}

Timing OurPerft(int depth) {
    TccPosition position;
    QElapsedTimer timer;
    timer.start();
    Timing t;
    t.nodes = Perft(position, depth);
    t.seconds = double(timer.nsecsElapsed()) / 1e9;
    return t;
}

// Reads lines until one starts with `prefix`; empty on timeout or exit.
std::optional<QByteArray> WaitFor(QProcess& engine, const char* prefix, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        while (engine.canReadLine()) {
            const QByteArray line = engine.readLine().trimmed();
            if (line.startsWith(prefix))
                return line;
        }
        if (!engine.waitForReadyRead(int(timeoutMs - timer.elapsed())) &&
            engine.state() != QProcess::Running)
            return std::nullopt;
    }
    return std::nullopt;
}

// The engine's own perft, timed from the command to its closing line.
std::optional<Timing> EnginePerft(QProcess& engine, int depth) {
    engine.write("position startpos\nisready\n");
    if (!WaitFor(engine, "readyok", 10000))
        return std::nullopt;
    QElapsedTimer timer;
    timer.start();
    engine.write(QByteArray("go perft ") + QByteArray::number(depth) + "\n");
    const std::optional<QByteArray> line = WaitFor(engine, "Nodes searched", 600000);
    if (!line)
        return std::nullopt;
    Timing t;
    t.seconds = double(timer.nsecsElapsed()) / 1e9;
    t.nodes = line->mid(line->indexOf(':') + 1).trimmed().toULongLong();
    return t;
}

void Keep(Timing& best, const Timing& t) {
    if (best.seconds == 0 || t.seconds < best.seconds)
        best = t;
}

} // namespace

int main(int argc, char* argv[]) {
    const int depth = argc > 1 ? std::atoi(argv[1]) : 5;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const QString enginePath =
        argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("/usr/games/fairy-stockfish");

    Timing ours;
    for (int i = 0; i < runs; ++i)
        Keep(ours, OurPerft(depth));

    QProcess engine;
    engine.start(enginePath, {}); // started directly, no shell
    Timing theirs;
    bool engineOk = engine.waitForStarted(5000);
    if (engineOk) {
        engine.write("uci\n");
        engineOk = WaitFor(engine, "uciok", 10000).has_value();
        engine.write("setoption name UCI_Variant value xiangqi\n");
    }
    for (int i = 0; engineOk && i < runs; ++i) {
        const std::optional<Timing> t = EnginePerft(engine, depth);
        engineOk = t.has_value();
        if (t)
            Keep(theirs, *t);
    }
    if (engine.state() == QProcess::Running) {
        engine.write("quit\n");
        if (!engine.waitForFinished(3000))
            engine.kill();
    }

    std::printf("start position, best of %d runs\n", runs);
    Print("tessaly", depth, ours);
    if (!engineOk) {
        std::printf("%-16s not available at %s\n", "fairy-stockfish", qPrintable(enginePath));
        return 0;
    }
    Print("fairy-stockfish", depth, theirs);
    if (theirs.nodes != ours.nodes)
        std::printf("node counts differ!\n");
    std::printf("time ratio tessaly / fairy-stockfish: %.2f\n", ours.seconds / theirs.seconds);
    return theirs.nodes == ours.nodes ? 0 : 1;
}
