// Figures of the match runner with engines that answer at once (the test engine playing random
// legal moves, so that games seldom repeat and run their 100 plies): the
// runner's own cost per move, its process's processor time (everything but the engines' thinking,
// which runs in their processes), and the wall time of a 100-game match of 100 plies a game.
//   match_bench [ENGINE]   (default: the test engine)
#include "match/match_runner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>
#include <sys/resource.h>

namespace {

QTextStream out(stdout);

// Processor time of this process (all its threads, not its children), in microseconds.
qint64 OwnCpuMicros() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto micros = [](const timeval& t) { return qint64(t.tv_sec) * 1000000 + t.tv_usec; };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

void BenchMatch(const QString& engine, const QStringList& arguments, int games, int concurrency) {
    TMatchOptions options;
    for (const char* name : {"first", "second"}) {
        TMatchEngineSpec spec;
        spec.Name = QString::fromLatin1(name);
        spec.Program = engine;
        spec.Arguments = arguments;
        spec.Limit.Depth = 1;
        options.Engines.append(spec);
    }
    options.Games = games;
    options.Concurrency = concurrency;
    options.MaxMoves = 50; // 100 plies, unless the rules end a game first
    options.MoveLimit = 0;
    TMatchRunner runner(options);
    QElapsedTimer wall;
    wall.start();
    const qint64 cpuBefore = OwnCpuMicros();
    QString error;
    if (!runner.Run(error)) {
        out << "match failed: " << error << "\n";
        return;
    }
    const qint64 cpu = OwnCpuMicros() - cpuBefore;
    const double seconds = wall.nsecsElapsed() / 1e9;
    qint64 plies = 0;
    for (const TMatchGameResult& game : runner.Games())
        plies += game.Plies;
    out << QStringLiteral("%1 games, concurrency %2: %3 plies in %4 s; wall %5 us a ply, "
                          "runner processor time %6 us a ply\n")
               .arg(runner.Games().size())
               .arg(concurrency)
               .arg(plies)
               .arg(seconds, 0, 'f', 2)
               .arg(seconds * 1e6 / double(std::max<qint64>(plies, 1)), 0, 'f', 1)
               .arg(double(cpu) / double(std::max<qint64>(plies, 1)), 0, 'f', 1);
    out.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QString engine = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QStringLiteral(TESSALY_TEST_ENGINE);
    const QStringList arguments =
        argc > 1 ? QStringList() : QStringList{QStringLiteral("--random-moves")};
    BenchMatch(engine, arguments, 20, 1);
    BenchMatch(engine, arguments, 100, 2);
    return 0;
}
