#include "boardart.h"

#include "texture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

namespace {

const QColor kInk(0x3a, 0x22, 0x10);

// Where the lines of a board go: first intersection, pitch and the pen widths.
struct TGrid {
    double left;
    double top;
    double pitch;
    double line;
    double frame;

    QPointF At(double column, double row) const {
        return {left + pitch * column, top + pitch * row};
    }
};

TGrid GridOf(TBoardSize size) {
    const TBoardGeometry& g = BoardGeometry(size);
    const TPointI first = g.Intersection(0, 0);
    const double line =
        size == TBoardSize::bsSmall ? 1.0 : (size == TBoardSize::bsMedium ? 1.5 : 2.0);
    return {double(first.x), double(first.y), double(g.pitch), line, line * 2.0};
}

void DrawSegment(QPainter& painter, const TGrid& grid, double c0, double r0, double c1, double r1) {
    painter.drawLine(grid.At(c0, r0), grid.At(c1, r1));
}

// The small corner marks that show where cannons and pawns start.
void DrawPositionMark(QPainter& painter, const TGrid& grid, int column, int row) {
    const double gap = std::max(1.5, grid.pitch * 0.09);
    const double arm = std::max(3.0, grid.pitch * 0.2);
    const QPointF centre = grid.At(column, row);
    for (int sx : {-1, 1}) {
        if ((sx < 0 && column == 0) || (sx > 0 && column == kBoardColumns - 1)) {
            continue;
        }
        for (int sy : {-1, 1}) {
            const QPointF corner = centre + QPointF(sx * gap, sy * gap);
            QPainterPath path(corner + QPointF(0, sy * arm));
            path.lineTo(corner);
            path.lineTo(corner + QPointF(sx * arm, 0));
            painter.drawPath(path);
        }
    }
}

// Grid, palaces, river and marks; shared by the big boards and the mini board.
void DrawLines(QPainter& painter, const TGrid& grid, QColor ink, const QString& fontFamily,
               bool riverText) {
    painter.setPen(QPen(ink, grid.line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    for (int row = 0; row < kBoardRows; ++row) {
        DrawSegment(painter, grid, 0, row, kBoardColumns - 1, row);
    }
    for (int column = 1; column < kBoardColumns - 1; ++column) {
        DrawSegment(painter, grid, column, 0, column, 4);
        DrawSegment(painter, grid, column, 5, column, 9);
    }
    for (int top : {0, 7}) {
        DrawSegment(painter, grid, 3, top, 5, top + 2);
        DrawSegment(painter, grid, 5, top, 3, top + 2);
    }
    for (int row : {2, 7}) {
        for (int column : {1, 7}) {
            DrawPositionMark(painter, grid, column, row);
        }
    }
    for (int row : {3, 6}) {
        for (int column = 0; column < kBoardColumns; column += 2) {
            DrawPositionMark(painter, grid, column, row);
        }
    }
    // The outer edge of the grid, heavier, and a frame a little outside it.
    painter.setPen(QPen(ink, grid.frame, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const QRectF edge(grid.At(0, 0), grid.At(kBoardColumns - 1, kBoardRows - 1));
    painter.drawRect(edge);
    const double out = grid.pitch * 0.16 + grid.frame;
    painter.drawRect(edge.adjusted(-out, -out, out, out));
    if (!riverText) {
        return;
    }
    QFont font(fontFamily);
    font.setPixelSize(int(grid.pitch * 0.62));
    font.setLetterSpacing(QFont::AbsoluteSpacing, grid.pitch * 0.55);
    painter.setFont(font);
    QColor river = ink;
    river.setAlphaF(0.85f);
    painter.setPen(river);
    const QRectF left(grid.At(0.5, 4), grid.At(3.8, 5));
    const QRectF right(grid.At(4.7, 4), grid.At(8, 5));
    painter.drawText(left, Qt::AlignCenter, QStringLiteral("楚河"));
    painter.drawText(right, Qt::AlignCenter, QStringLiteral("汉界"));
}

void Bevel(QPainter& painter, QRectF rect, double width) {
    QColor lightEdge(255, 240, 210, 110);
    QColor darkEdge(40, 20, 5, 140);
    painter.setPen(QPen(lightEdge, width));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(QPen(darkEdge, width));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

QImage BoardPicture(TBoardSize size, const QString& fontFamily, qreal ratio) {
    const TBoardGeometry& g = BoardGeometry(size);
    QImage image = WoodTexture(g.width, g.height, QColor(0xf0, 0xcf, 0x8e),
                               QColor(0xc4, 0x8e, 0x4c), 1000u + unsigned(size), false, ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A soft light in the middle and darker edges give the board some depth.
    QRadialGradient light(QPointF(g.width * 0.45, g.height * 0.42), g.height * 0.75);
    light.setColorAt(0, QColor(255, 245, 220, 60));
    light.setColorAt(0.6, QColor(255, 240, 210, 0));
    light.setColorAt(1, QColor(60, 30, 10, 70));
    painter.fillRect(QRectF(0, 0, g.width, g.height), light);
    const double rim = std::max(3.0, g.pitch * 0.12);
    QRectF border(rim / 2, rim / 2, g.width - rim, g.height - rim);
    painter.setPen(QPen(QColor(0x6e, 0x3f, 0x1c), rim));
    painter.drawRect(border);
    Bevel(painter, border.adjusted(rim / 2 + 0.5, rim / 2 + 0.5, -rim / 2 - 0.5, -rim / 2 - 0.5),
          1.0);
    DrawLines(painter, GridOf(size), kInk, fontFamily, true);
    return image;
}

QImage CoordinatePicture(TBoardSize size, bool turned, const QString& fontFamily, qreal ratio) {
    const TBoardGeometry& g = BoardGeometry(size);
    QImage image = NewPicture(g.width, g.height, ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    static const std::array<QString, 9> chinese{
        QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
        QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
        QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九")};
    QFont font(fontFamily);
    font.setPixelSize(std::max(11, int(g.pitch * 0.42)));
    painter.setFont(font);
    const TGrid grid = GridOf(size);
    // The numerals sit in the margin, between the widget edge and the frame.
    const double band = grid.top - grid.pitch * 0.16 - grid.frame * 2;
    const double bottomTop = g.height - band;
    for (int column = 0; column < kBoardColumns; ++column) {
        const double x = grid.At(column, 0).x();
        // Each side counts its files from its own right hand.
        const int redFile = kBoardColumns - 1 - column; // Red at the bottom
        const int blackFile = column;                   // Black at the top
        const QString redText = chinese[turned ? column : redFile];
        const QString blackText =
            QString::number((turned ? kBoardColumns - 1 - blackFile : blackFile) + 1);
        const QRectF topCell(x - grid.pitch / 2, 0, grid.pitch, band);
        const QRectF bottomCell(x - grid.pitch / 2, bottomTop, grid.pitch, band);
        painter.setPen(QColor(0x8b, 0x10, 0x10));
        painter.drawText(turned ? topCell : bottomCell, Qt::AlignCenter, redText);
        painter.setPen(QColor(0x1c, 0x12, 0x0a));
        painter.drawText(turned ? bottomCell : topCell, Qt::AlignCenter, blackText);
    }
    return image;
}

QImage MaskPicture(TBoardSize size, qreal ratio) {
    const int pitch = BoardGeometry(size).pitch;
    QImage image = NewPicture(pitch, pitch, ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double width =
        size == TBoardSize::bsSmall ? 2.0 : (size == TBoardSize::bsMedium ? 2.5 : 3.0);
    const double arm = pitch * 0.3;
    const double inset = width / 2 + 0.5;
    const QRectF box(inset, inset, pitch - 2 * inset, pitch - 2 * inset);
    QPainterPath path;
    for (int corner = 0; corner < 4; ++corner) {
        const double x = corner % 2 == 0 ? box.left() : box.right();
        const double y = corner < 2 ? box.top() : box.bottom();
        const double sx = corner % 2 == 0 ? 1 : -1;
        const double sy = corner < 2 ? 1 : -1;
        path.moveTo(x, y + sy * arm);
        path.lineTo(x, y);
        path.lineTo(x + sx * arm, y);
    }
    painter.setPen(
        QPen(QColor(255, 255, 255, 170), width + 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(path);
    painter.setPen(
        QPen(QColor(0x0b, 0x5c, 0xd6), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(path);
    return image;
}

QImage LampPicture(bool lit, qreal ratio) {
    QImage image = NewPicture(kLampSize, kLampSize, ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(1, 1, kLampSize - 2, kLampSize - 2);
    QRadialGradient glow(QPointF(6, 5.5), kLampSize * 0.7);
    if (lit) {
        glow.setColorAt(0, QColor(0xff, 0xf4, 0xc2));
        glow.setColorAt(0.35, QColor(0xff, 0x7a, 0x1a));
        glow.setColorAt(1, QColor(0xb3, 0x1b, 0x0b));
    } else {
        glow.setColorAt(0, QColor(0x9a, 0x8f, 0x80));
        glow.setColorAt(0.4, QColor(0x5e, 0x55, 0x4a));
        glow.setColorAt(1, QColor(0x2c, 0x26, 0x20));
    }
    painter.setPen(QPen(QColor(0x3a, 0x22, 0x10), 1.0));
    painter.setBrush(glow);
    painter.drawEllipse(disc);
    return image;
}

QImage MiniBoardPicture(const QString& fontFamily) {
    QImage image(180, 198, QImage::Format_ARGB32);
    image.fill(QColor(0xf6, 0xe7, 0xc1));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const TGrid grid{18, 18, 18, 1.0, 1.5};
    DrawLines(painter, grid, QColor(0x4a, 0x30, 0x1a), fontFamily, true);
    return image;
}
