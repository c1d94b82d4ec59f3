// Renders the board widget with its delivered pictures in the three sizes, a move marked, over
// a background; the pieces and the mini board's pictures enlarged; the four backgrounds; the
// clock and its dialog. A quick look at what the player will see.
// Run: tessaly-boardshot <program folder> <output folder>.

#include "config/tessaly_error.h"
#include "widgets/ccboard.h"
#include "widgets/ccresource.h"
#include "widgets/cctimeboard.h"
#include "widgets/frmadjustlefttime.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <cstdio>

namespace {

bool Save(const QImage& image, const QDir& output, const QString& name) {
    if (image.save(output.filePath(name))) {
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", qPrintable(output.filePath(name)));
    return false;
}

bool SaveBoards(const TccResource& resource, const QDir& output) {
    // After 炮二平五 马2进3: Red's cannon on the centre file, the black knight's move marked.
    TccBoard::TPieceSquares squares = TccBoard::kStartPieceSquares;
    squares[26] = 0xA7;
    squares[37] = 0x55;
    constexpr const char* kNames[] = {"small", "medium", "large"};
    for (int size = 0; size < kBoardSizeCount; ++size) {
        for (bool reverse : {false, true}) {
            TccBoard board;
            board.SetChessResource(&resource);
            board.SetBoardSize(TBoardSize(size));
            board.SetPieceSquares(squares);
            board.SetMarks(0x34, 0x55);
            board.SetReverse(reverse);
            QImage shot(board.width() + 40, board.height() + 40, QImage::Format_ARGB32);
            QPainter painter(&shot);
            painter.drawTiledPixmap(shot.rect(), *resource.GetBgImage(size));
            painter.drawPixmap(20, 20, board.Picture());
            painter.end();
            const QString name =
                QStringLiteral("board-%1%2.png").arg(kNames[size], reverse ? "-turned" : "");
            if (!Save(shot, output, name)) {
                return false;
            }
        }
    }
    return true;
}

QImage PieceSheet(const TccResource& resource) {
    QImage sheet(14 * 110, 110 + 2 * 198, QImage::Format_ARGB32);
    sheet.fill(QColor(0xe8, 0xc8, 0x8a));
    QPainter painter(&sheet);
    for (int i = 0; i < 14; ++i) {
        // The first slot of each kind: king, then the first of each pair or group.
        const int kind = i % 7;
        const int slot = (i < 7 ? 16 : 32) + (kind == 0 ? 0 : 2 * kind - 1);
        painter.drawPixmap(QRect(i * 110, 0, 108, 108), *resource.GetImages(2, slot));
    }
    painter.drawPixmap(QRect(0, 110, 360, 396), TccResource::LoadBuiltinImage(15));
    for (int code = 1; code <= 14; ++code) {
        painter.drawPixmap(QRect(380 + (code - 1) * 40, 120, 36, 36),
                           TccResource::LoadBuiltinImage(code));
    }
    return sheet;
}

QImage BackgroundSheet(const TccResource& resource) {
    QImage sheet(4 * 300, 300, QImage::Format_ARGB32);
    QPainter painter(&sheet);
    for (int index = 0; index < TccResource::kBackgroundCount; ++index) {
        painter.drawTiledPixmap(QRect(index * 300, 0, 296, 300), *resource.GetBgImage(index));
    }
    return sheet;
}

bool SaveClock(const QDir& output) {
    TccTimeBoard clock;
    clock.SetDisplayType(TDisplayType::dtLeftTime);
    clock.SetSideTimes(0, 11 * 60000 + 42000, 18000, 17000);
    clock.SetSideTimes(1, -1500, 721500, 3000);
    TfrmAdjustLeftTime dialog;
    dialog.Load(clock.Counter(TClockCounter::RedLeftTime), 0);
    dialog.adjustSize();
    return Save(clock.grab().toImage(), output, "clock.png") &&
           Save(dialog.grab().toImage(), output, "adjust.png");
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tessaly-boardshot <program folder> <output folder>\n");
        return 2;
    }
    const QDir program(QString::fromLocal8Bit(argv[1]));
    const QDir output(QString::fromLocal8Bit(argv[2]));
    TccResource resource;
    try {
        resource.LoadImages(program.filePath("png"));
    } catch (const TessalyError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    const bool ok = SaveBoards(resource, output) &&
                    Save(PieceSheet(resource), output, "pieces.png") &&
                    Save(BackgroundSheet(resource), output, "backgrounds.png") && SaveClock(output);
    return ok ? 0 : 1;
}
