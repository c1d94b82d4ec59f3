// Prints how long the board takes to repaint in each size from the delivered pictures, and how
// long loading all pictures takes at start-up. Run from the build: bin/board_paint_bench.

#include "config/tessaly_error.h"
#include "widgets/ccboard.h"
#include "widgets/ccresource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QString pictures = QStringLiteral(TESSALY_SOURCE_DIR "/assets/png");
    TccResource resource;
    QElapsedTimer timer;
    timer.start();
    try {
        resource.LoadImages(pictures);
    } catch (const TessalyError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    std::printf("load all pictures: %.1f ms\n", timer.nsecsElapsed() / 1e6);

    constexpr int kRepaints = 300;
    const char* names[] = {"small", "medium", "large"};
    for (int size = 0; size < kBoardSizeCount; ++size) {
        TccBoard board;
        board.SetChessResource(&resource);
        board.SetBoardSize(TBoardSize(size));
        board.SetMarks(0x34, 0x55);
        board.Picture(); // warm up
        timer.restart();
        for (int i = 0; i < kRepaints; ++i) {
            board.SetReverse(i % 2 == 1);
            board.Picture();
        }
        std::printf("repaint %-6s: %.3f ms\n", names[size], timer.nsecsElapsed() / 1e6 / kRepaints);
    }
    return 0;
}
