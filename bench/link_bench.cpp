// The board link's cost per scan tick at a pitch of 48 pixels (goal: at most 1 ms of CPU).
// "recognition alone": the 90 fingerprints, their codes and the board check on pixels already
// in memory. "scan tick": the connector's whole tick over a screen that hands out a copy of
// pixels in memory, the board changing by one legal move every tick (fingerprints, check,
// move finding, the game record and its signal). Prints the mean wall time and CPU time per
// tick, the best of three runs each (the machine may be busy). Usage: link_bench [TICKS]

#include "fake_link.h"
#include "link/connector.h"
#include "link/fingerprint.h"
#include "link/link_board.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>

namespace {

struct TFigures {
    double WallMicros = 1e300;
    double CpuMicros = 1e300;
};

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Runs tick `ticks` times, three times over, and keeps the best mean of each clock.
TFigures Measure(int ticks, const std::function<void(int)>& tick) {
    TFigures best;
    for (int run = 0; run < 3; ++run) {
        const double wall = WallSeconds(), cpu = CpuSeconds();
        for (int i = 0; i < ticks; ++i)
            tick(i);
        best.WallMicros = std::min(best.WallMicros, (WallSeconds() - wall) * 1e6 / ticks);
        best.CpuMicros = std::min(best.CpuMicros, (CpuSeconds() - cpu) * 1e6 / ticks);
    }
    return best;
}

void Print(const char* label, const TFigures& figures) {
    std::printf("%-34s %9.1f us wall  %9.1f us CPU per tick\n", label, figures.WallMicros,
                figures.CpuMicros);
}

// A screen whose captures are copies of pixels painted once per board.
class TMemoryScreen final : public TForwardingScreen {
public:
    using TForwardingScreen::TForwardingScreen;
    std::optional<TLinkPixels> Capture(TLinkWindow window, const QRect& rect) override {
        const auto key = std::make_pair(
            FDesktop.Drawn, std::make_tuple(rect.x(), rect.y(), rect.width(), rect.height()));
        auto found = FPainted.find(key);
        if (found == FPainted.end())
            found = FPainted.emplace(key, *FDesktop.Capture(window, rect)).first;
        return found->second;
    }

private:
    std::map<std::pair<std::array<int, 90>, std::tuple<int, int, int, int>>, TLinkPixels> FPainted;
};

// A cannon and a knight going back and forth: every tick one legal move.
const QString kCycle[4] = {
    QStringLiteral("rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR"),
    QStringLiteral("rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C3C3/9/RNBAKABNR"),
    QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C3C3/9/RNBAKABNR"),
    QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR"),
};

} // namespace

// The real-window figure: the X11 screen passes itself here with a board window showing a
// game, and the scheme calibrated on it.
void MeasureScreen(const char* label, ILinkScreen& screen, TLinkWindow boardWindow,
                   const TConnConfig& config, int ticks) {
    Print(label, Measure(ticks, [&](int) { ReadCodes(screen, boardWindow, config); }));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    TFakeDesktop desk;
    desk.Pitch = 48;
    desk.Show(kCycle[0]);
    const TConnConfig scheme = desk.Scheme();
    std::printf("link_bench: pitch %d, sample side %d, %d ticks\n", desk.Pitch,
                2 * scheme.mask_radius, ticks);

    const QRect bounds = SampleBounds(scheme);
    const TLinkPixels pixels = *desk.Capture(TFakeDesktop::kBoard, bounds);
    const TPieceCrcs table = PieceCrcTable(scheme);
    int plausible = 0;
    Print("recognition alone", Measure(ticks, [&](int) {
              TLinkBoard board;
              board.Codes = CodesOf(table, SampleFingerprints(pixels, bounds.topLeft(), scheme));
              plausible += CheckBoard(board).has_value();
          }));

    TMemoryScreen screen(desk);
    TFakeTicks clock;
    TConnector link(screen, desk, clock);
    link.SetConfig(&scheme);
    int moves = 0;
    QObject::connect(&link, &TConnector::MoveSeen, [&] { ++moves; });
    link.Connect(TFakeDesktop::kMain, 0);
    for (const QString& board : kCycle) { // paint each board once before timing
        desk.Show(board);
        screen.Capture(TFakeDesktop::kBoard, bounds);
    }
    // A board counts once two scans in a row read it: each one stays for two ticks.
    Print("scan tick, a move every 2nd", Measure(ticks, [&](int i) {
              desk.Show(kCycle[(i / 2 + 1) % 4]);
              clock.Time += 50;
              link.ScanTick();
          }));
    Print("scan tick, board unchanged", Measure(ticks, [&](int) {
              clock.Time += 50;
              link.ScanTick();
          }));
    MeasureScreen("capture and codes, memory screen", screen, TFakeDesktop::kBoard, scheme, ticks);
    std::printf("plausible boards %d, moves followed %d\n", plausible, moves);
    return plausible == 3 * ticks && moves > 0 ? 0 : 1;
}
