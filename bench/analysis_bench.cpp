// Whole-game analysis over engine processes: the wall time of a 100-ply game with one and with
// two processes, and the front-end's own processor time per position (this process's user and
// system time; the engines' time is theirs). By default the engine is the instant-answer test
// engine, so the figures are the front-end's and the pipes' cost alone; name another engine and
// a depth to see a real engine's share:  analysis_bench [ENGINE DEPTH]
#include "analysis/analysis_record.h"
#include "analysis/analysis_session.h"
#include "position/tcc_position.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <random>
#include <sys/resource.h>

namespace {

// A game of `plies` legal moves, drawn at random with a fixed seed; a drawing that ends the game
// early is drawn again.
TccPosition RandomGame(int plies) {
    std::mt19937 random(1);
    for (;;) {
        TccPosition game;
        game.SetFen(TccPosition::kStartFen);
        while (game.LastIndex() < plies) {
            TLegalMoves moves;
            game.GenerateLegalMoves(moves);
            if (moves.Count == 0)
                break;
            game.RecordMove(moves.Moves[random() % unsigned(moves.Count)]);
        }
        if (game.LastIndex() == plies)
            return game;
    }
}

double OwnCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 +
           usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
}

struct TFigures {
    double WallMs = 0;
    double CpuMs = 0;
    int Positions = 0;
};

TFigures Analyse(const TccPosition& game, const TAnalysisEngine& engine, int depth, int processes) {
    TAnalysisSession session(game, MainLineTree(game));
    QObject::connect(&session, &TAnalysisSession::Finished, [] { QCoreApplication::exit(0); });
    const double cpu = OwnCpuMs();
    QElapsedTimer clock;
    clock.start();
    session.Start(engine, {depth, 0}, {}, processes);
    QCoreApplication::exec();
    return {double(clock.nsecsElapsed()) / 1e6, OwnCpuMs() - cpu, session.Total()};
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    constexpr int kPlies = 100;
    constexpr int kRuns = 3;
    TAnalysisEngine engine;
    engine.Program = QStringLiteral(TESSALY_TEST_ENGINE);
    int depth = 1;
    if (argc >= 3) {
        engine.Program = QString::fromLocal8Bit(argv[1]);
        depth = std::atoi(argv[2]);
    }
    const TccPosition game = RandomGame(kPlies);
    std::printf("analysis of a %d-ply game (%d positions), %s, depth %d; best of %d runs\n", kPlies,
                kPlies + 1, qPrintable(engine.Program), depth, kRuns);
    double wall[3] = {};
    for (const int processes : {1, 2}) {
        TFigures best;
        for (int run = 0; run < kRuns; ++run) {
            const TFigures figures = Analyse(game, engine, depth, processes);
            if (run == 0 || figures.WallMs < best.WallMs)
                best = figures;
        }
        wall[processes] = best.WallMs;
        std::printf("  %d process%s: %8.1f ms wall, front-end %6.1f ms processor time "
                    "(%5.1f us a position, %4.1f%% of the wall time)\n",
                    processes, processes == 1 ? "  " : "es", best.WallMs, best.CpuMs,
                    best.CpuMs * 1e3 / std::max(1, best.Positions), 100 * best.CpuMs / best.WallMs);
    }
    std::printf("  two processes take %.2f of the time of one\n", wall[2] / wall[1]);
    return 0;
}
