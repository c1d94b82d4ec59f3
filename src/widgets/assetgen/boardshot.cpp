// Renders the board widget with its delivered pictures in the three sizes, a move marked, over
// a background, into PNG files: a quick look at what the player will see.
// Run: tessaly-boardshot <program folder> <output folder>.

#include "config/tessaly_error.h"
#include "widgets/ccbackground.h"
#include "widgets/ccboard.h"
#include "widgets/ccresource.h"
#include "widgets/cctimeboard.h"
#include "widgets/frmadjustlefttime.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <cstdio>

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
    // After the opening 炮二平五 马8进7: Red's cannon on the centre file, marks on the last move.
    TccBoard::TPieceSquares squares = TccBoard::kStartPieceSquares;
    squares[26] = 0xA7;
    squares[37] = 0x55;
    const char* names[] = {"small", "medium", "large"};
    for (int size = 0; size < kBoardSizeCount; ++size) {
        for (bool reverse : {false, true}) {
            TccBoard board;
            board.SetChessResource(&resource);
            board.SetBoardSize(TBoardSize(size));
            board.SetPieceSquares(squares);
            board.SetMarks(0x34, 0x55);
            board.SetCurrTurn(0);
            board.SetReverse(reverse);
            QImage shot(board.width() + 40, board.height() + 40, QImage::Format_ARGB32);
            QPainter painter(&shot);
            painter.drawTiledPixmap(shot.rect(), *resource.GetBgImage(size % 4));
            painter.drawPixmap(20, 20, board.Picture());
            painter.end();
            const QString name =
                QStringLiteral("board-%1%2.png").arg(names[size], reverse ? "-turned" : "");
            if (!shot.save(output.filePath(name))) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(output.filePath(name)));
                return 1;
            }
        }
    }
    // The large pieces and the mini board's pictures, enlarged, to judge them up close.
    QImage sheet(14 * 110, 110 + 2 * 198, QImage::Format_ARGB32);
    sheet.fill(QColor(0xe8, 0xc8, 0x8a));
    QPainter painter(&sheet);
    for (int i = 0; i < 14; ++i) {
        const int slot =
            i < 7 ? 16 + (i == 0 ? 0 : 2 * i - 1) : 32 + (i == 7 ? 0 : 2 * (i - 7) - 1);
        painter.drawPixmap(QRect(i * 110, 0, 108, 108), *resource.GetImages(2, slot));
    }
    painter.drawPixmap(QRect(0, 110, 360, 396), TccResource::LoadBuiltinImage(15));
    for (int code = 1; code <= 14; ++code) {
        painter.drawPixmap(QRect(380 + (code - 1) * 40, 120, 36, 36),
                           TccResource::LoadBuiltinImage(code));
    }
    painter.end();
    if (!sheet.save(output.filePath("pieces.png"))) {
        return 1;
    }
    // The clock with a game clock running, and the dialog that corrects it.
    TccTimeBoard clock;
    clock.SetDisplayType(TDisplayType::dtLeftTime);
    clock.SetCounter(TClockCounter::RedLeftTime, 11 * 60000 + 42000);
    clock.SetCounter(TClockCounter::RedMoveTime, 17000);
    clock.SetCounter(TClockCounter::BlackLeftTime, -1500);
    clock.SetCounter(TClockCounter::BlackMoveTime, 3000);
    TfrmAdjustLeftTime dialog;
    dialog.Load(clock.Counter(TClockCounter::RedLeftTime), 0);
    dialog.adjustSize();
    return clock.grab().save(output.filePath("clock.png")) &&
                   dialog.grab().save(output.filePath("adjust.png"))
               ? 0
               : 1;
}
