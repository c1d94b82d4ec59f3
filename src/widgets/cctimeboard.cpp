/*
 * Draws two clock columns, Red on the left and Black on the right, from six millisecond counters.
 * The setters fill the counters, and each setter schedules a repaint. ColumnTexts turns a side's
 * counters and captions into three lines, and the display type decides whether time left or time
 * used is shown. paintEvent draws the lines into an off-screen buffer at the largest font size,
 * from 12 down to 8 pixels, at which every line fits its column.
 */
#include "widgets/cctimeboard.h"

#include "game/clocktime.h"
#include "widgets/screen_buffer.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

TccTimeBoard::TccTimeBoard(QWidget* parent)
    : QWidget(parent), FRedName(tr("红方")), FBlackName(tr("黑方")), FUsedCaption(tr("已用时间")),
      FLeftCaption(tr("剩余时间")), FMoveCaption(tr("每步用时")) {
    // The buffer covers the whole widget on every paint, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kWidth, kHeight);
}

void TccTimeBoard::SetBoardSize(TBoardSize size) {
    if (size != FBoardSize) {
        FBoardSize = size;
        setFixedSize(kWidth, kHeight);
    }
}

void TccTimeBoard::SetDisplayType(TDisplayType type) {
    if (type != FDisplayType) {
        FDisplayType = type;
        update();
    }
}

void TccTimeBoard::SetCounter(TClockCounter counter, int milliseconds) {
    FCounters[static_cast<int>(counter)] = milliseconds;
    update();
}

void TccTimeBoard::SetSideTimes(int side, int leftTime, int usedTime, int moveTime) {
    // This relies on each side's counters coming in the order left, used, move: side 0 writes
    // indices 3, 4 and 5, and any other side writes 0, 1 and 2.
    const int first =
        static_cast<int>(side == 0 ? TClockCounter::RedLeftTime : TClockCounter::BlackLeftTime);
    FCounters[first] = leftTime;
    FCounters[first + 1] = usedTime;
    FCounters[first + 2] = moveTime;
    update();
}

void TccTimeBoard::Reset() {
    FCounters.fill(0);
    update();
}

void TccTimeBoard::SetRedName(const QString& text) {
    FRedName = text;
    update();
}

void TccTimeBoard::SetBlackName(const QString& text) {
    FBlackName = text;
    update();
}

void TccTimeBoard::SetUsedCaption(const QString& text) {
    FUsedCaption = text;
    update();
}

void TccTimeBoard::SetLeftCaption(const QString& text) {
    FLeftCaption = text;
    update();
}

void TccTimeBoard::SetMoveCaption(const QString& text) {
    FMoveCaption = text;
    update();
}

std::array<QString, 3> TccTimeBoard::ColumnTexts(int side) const {
    const bool red = side == 0;
    // Only dtLeftTime shows the remaining time; every other display type shows the time used.
    const bool left = FDisplayType == TDisplayType::dtLeftTime;
    const TClockCounter total =
        red ? (left ? TClockCounter::RedLeftTime : TClockCounter::RedUsedTime)
            : (left ? TClockCounter::BlackLeftTime : TClockCounter::BlackUsedTime);
    const TClockCounter move = red ? TClockCounter::RedMoveTime : TClockCounter::BlackMoveTime;
    const QString line = QStringLiteral("%1: %2");
    return {QStringLiteral("[%1]").arg(red ? FRedName : FBlackName),
            line.arg(left ? FLeftCaption : FUsedCaption, FormatClockTime(Counter(total))),
            line.arg(FMoveCaption, FormatClockTime(Counter(move)))};
}

void TccTimeBoard::paintEvent(QPaintEvent*) {
    FitBuffer(FBuffer, size(), devicePixelRatioF());
    QPainter painter(&FBuffer);
    painter.fillRect(rect(), palette().button());
    painter.setPen(QColor(100, 149, 237));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().buttonText().color());
    painter.setBackgroundMode(Qt::TransparentMode);
    // Both columns' texts are built before drawing, because the chosen font size must fit all six
    // lines at once.
    const std::array<std::array<QString, 3>, 2> columns{ColumnTexts(0), ColumnTexts(1)};
    // Each column is 130 and 110 pixels wide; a long time (a hundred hours) shrinks the font
    // rather than running past the frame.
    constexpr std::array<int, 2> kColumnX{10, 140};
    constexpr std::array<int, 2> kColumnWidth{128, kWidth - 140 - 2};
    QFont font = painter.font();
    // When no size fits, the loop still ends with 8 pixels set on the font.
    for (int pixelSize = 12; pixelSize >= 8; --pixelSize) {
        font.setPixelSize(pixelSize);
        const QFontMetrics metrics(font);
        bool fits = true;
        for (int side = 0; side < 2; ++side) {
            for (const QString& text : columns[side]) {
                fits = fits && metrics.horizontalAdvance(text) <= kColumnWidth[side];
            }
        }
        if (fits) {
            break;
        }
    }
    painter.setFont(font);
    for (int side = 0; side < 2; ++side) {
        for (int line = 0; line < 3; ++line) {
            // Each text's top-left corner sits at its place.
            const QRect place(kColumnX[side], 10 + line * 20, kColumnWidth[side], 20);
            painter.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             columns[side][line]);
        }
    }
    painter.end();
    // The finished buffer goes to the screen in one call, so no half-drawn text is shown.
    QPainter(this).drawPixmap(0, 0, FBuffer);
}

void TccTimeBoard::mouseReleaseEvent(QMouseEvent* event) {
    // The release must land inside the widget, so a press dragged off before release is not a
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT Clicked();
    }
}

void TccTimeBoard::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Q_EMIT DoubleClicked();
    }
}
