// Thinking lines through the game controller's parsing into the thinking grid's model:
// LINES info lines (default 100,000), each with a PV of PLIES moves (default 20), handed over in
// chunks of 10 lines as the engine link does, the grid flushed after each chunk as the event loop
// does. Prints lines per second and microseconds per line, for parsing alone and with the grid,
// the best of three runs each (the machine may be busy). Usage: pv_bench [LINES [PLIES]]

#include "analysis/pvgrid_model.h"
#include "engine/protocol_driver.h"
#include "game/gamecontroller.h"
#include "position/notation.h"
#include "position/tcc_position.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

class TNoWire : public TEngineLineSink {
public:
    void SendLine(const QString&) override {}
};

// Info lines with seeded random legal PVs from the start position, as an engine sends them.
QStringList MakeLines(int count, int plies) {
    std::mt19937 random(20261213);
    QStringList pvs;
    for (int i = 0; i < 64; ++i) {
        TccPosition position;
        position.SetFen(TccPosition::kStartFen);
        QString pv;
        for (int ply = 0; ply < plies; ++ply) {
            TLegalMoves moves;
            position.GenerateLegalMoves(moves);
            if (moves.Count == 0)
                break;
            const int move = moves.Moves[random() % unsigned(moves.Count)];
            pv += u' ' + QString::fromStdString(MoveToCoord(move));
            position.RecordMove(move);
        }
        pvs.append(pv);
    }
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int depth = 1 + i % 40;
        lines.append(QStringLiteral("info depth %1 seldepth %2 multipv %3 score %4 nodes %5 nps "
                                    "1234567 time %6 pv%7")
                         .arg(depth)
                         .arg(depth + 6)
                         .arg(1 + i % 3)
                         .arg(int(random() % 400) - 200)
                         .arg(1000 * i)
                         .arg(i)
                         .arg(pvs[i % pvs.size()]));
    }
    return lines;
}

// Seconds to hand all lines to the controller in chunks; with a model, it takes every line.
double Run(const QStringList& lines, TPvGridModel* model) {
    TNoWire wire;
    TProtocolDriver driver(wire);
    TEngineLevel level;
    TElapsedTickSource ticks;
    TGameController game(driver, level, ticks);
    game.NewGameFromFen(TGameController::StartFen(), true);
    long accepted = 0;
    QObject::connect(&game, &TGameController::PvLineAdded,
                     [&](const TPvLine& line, const QString& fen, TThinkState state) {
                         ++accepted;
                         if (model)
                             model->AddLine(int(state), line, fen);
                     });
    constexpr int kChunk = 10;
    QElapsedTimer clock;
    clock.start();
    for (qsizetype at = 0; at < lines.size(); at += kChunk) {
        game.MyEngineOutput(lines.mid(at, kChunk));
        if (model)
            model->Flush();
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    if (accepted != lines.size())
        std::fprintf(stderr, "only %ld of %lld lines accepted\n", accepted,
                     static_cast<long long>(lines.size()));
    return seconds;
}

void Print(const char* what, qsizetype lines, double seconds) {
    std::printf("%-26s %9.0f lines/s  %6.2f us/line\n", what, double(lines) / seconds,
                seconds * 1e6 / double(lines));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int plies = argc > 2 ? std::atoi(argv[2]) : 20;
    const QStringList lines = MakeLines(count, plies);
    std::printf("%d info lines, PVs of %d moves, chunks of 10 lines\n", count, plies);
    TPvGridModel model;
    double parsing = 1e9, withGrid = 1e9;
    for (int run = 0; run < 3; ++run) {
        parsing = std::min(parsing, Run(lines, nullptr));
        withGrid = std::min(withGrid, Run(lines, &model));
    }
    Print("parsing (controller)", lines.size(), parsing);
    Print("parsing + grid model", lines.size(), withGrid);
    std::printf("grid rows kept: %d\n", model.rowCount());
    return 0;
}
