/*
 * Paints the piece pictures. PiecePicture draws five layers on a transparent square of one pitch,
 * in back-to-front order: a soft shadow, a wooden rim disc, a lighter face, an ink ring, and the
 * side's character. Because the square comes from NewPicture, the same coordinates serve ratios 1
 * and 2. The board-size overload only looks up the pitch. MiniPiecePicture draws a fixed 18-pixel
 * disc with a white character, and both drawings place their text through DrawCharacter. Side 0 is
 * red and any other side black. Kind indexes the tables from 0 to kPieceKinds - 1.
 */
#include "pieceart.h"

#include "texture.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

namespace {

// Follows the kind order, so PieceLetter(0) is 'k'. main builds the picture file names from these
// letters.
constexpr std::array<char, kPieceKinds> kLetters{'k', 'a', 'b', 'n', 'r', 'c', 'p'};

const QColor kRedInk(0xb2, 0x14, 0x14);
const QColor kBlackInk(0x1a, 0x1a, 0x1a);

void DrawCharacter(QPainter& painter, const QRectF& box, const QString& text,
                   const QString& fontFamily, int pixelSize, QColor ink, bool bold) {
    QFont font(fontFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Hinting is turned off so the outlines are not snapped to the pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace

QString PieceCharacter(int side, int kind) {
    static const std::array<QString, kPieceKinds> red{
        QStringLiteral("帥"), QStringLiteral("仕"), QStringLiteral("相"), QStringLiteral("馬"),
        QStringLiteral("車"), QStringLiteral("炮"), QStringLiteral("兵")};
    static const std::array<QString, kPieceKinds> black{
        QStringLiteral("將"), QStringLiteral("士"), QStringLiteral("象"), QStringLiteral("馬"),
        QStringLiteral("車"), QStringLiteral("砲"), QStringLiteral("卒")};
    return side == 0 ? red[kind] : black[kind];
}

char PieceLetter(int kind) {
    return kLetters[kind];
}

QImage PiecePicture(TBoardSize size, int side, int kind, const QString& fontFamily, qreal ratio) {
    // Takes the square's side from the size's pitch, for example 40 for the medium board.
    return PiecePicture(BoardGeometry(size).pitch, side, kind, fontFamily, ratio);
}

QImage PiecePicture(int pitch, int side, int kind, const QString& fontFamily, qreal ratio) {
    QImage image = NewPicture(pitch, pitch, ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Worked through for pitch 40: radius 19, body 18.4, face 18.4 * 0.86 ≈ 15.82, ring ≈ 13.29,
    // and a character of int(13.29 * 1.5) = 19 pixels. For the small pitch 26 the compact factors
    // apply instead: radius 12, body 11.4, face ≈ 10.26, ring ≈ 9.23, character 14 pixels.
    const double radius = pitch / 2.0 - 1.0;
    const QPointF centre(pitch / 2.0, pitch / 2.0);
    // Shadow below and to the right, soft at its edge.
    QRadialGradient shadow(centre + QPointF(0.6, 1.2), radius + 0.8);
    shadow.setColorAt(0.8, QColor(0, 0, 0, 110));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    // The shadow disc is shifted down and right and reaches 0.8 beyond the radius. With radius =
    // pitch / 2 - 1, its far edge stays inside the square.
    painter.drawEllipse(centre + QPointF(0.6, 1.2), radius + 0.8, radius + 0.8);
    // Body: the rim is a darker wood, the face a lighter ivory lit from the top-left.
    const double body = radius - 0.6;
    QRadialGradient rimGradient(centre - QPointF(body * 0.3, body * 0.35), body * 1.5);
    rimGradient.setColorAt(0, QColor(0xf2, 0xd6, 0x9c));
    rimGradient.setColorAt(1, QColor(0x9a, 0x63, 0x2c));
    painter.setBrush(rimGradient);
    // Pen widths grow with the pitch but have a floor: pitch 40 gives 1.0, while a 16-pixel icon
    // keeps the 0.8 minimum.
    painter.setPen(QPen(QColor(0x5a, 0x36, 0x14), std::max(0.8, pitch / 40.0)));
    painter.drawEllipse(centre, body, body);
    // Small pieces give the rim and ring less room so the character stays legible.
    const bool compact = pitch < 30;
    const double face = body * (compact ? 0.9 : 0.86);
    QRadialGradient faceGradient(centre - QPointF(face * 0.35, face * 0.4), face * 1.6);
    faceGradient.setColorAt(0, QColor(0xfd, 0xf3, 0xdc));
    faceGradient.setColorAt(0.55, QColor(0xf1, 0xdc, 0xae));
    faceGradient.setColorAt(1, QColor(0xd3, 0xae, 0x6e));
    painter.setBrush(faceGradient);
    painter.setPen(QPen(QColor(0x8a, 0x5a, 0x28, 160), std::max(0.6, pitch / 60.0)));
    painter.drawEllipse(centre, face, face);
    // The ring and the character in the side's ink.
    const QColor ink = side == 0 ? kRedInk : kBlackInk;
    const double ring = face * (compact ? 0.9 : 0.84);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, std::max(0.9, pitch / 36.0)));
    painter.drawEllipse(centre, ring, ring);
    // The text box is the ring's square, raised by 2% of the pitch.
    const QRectF textBox(centre.x() - ring, centre.y() - ring - pitch * 0.02, ring * 2, ring * 2);
    DrawCharacter(painter, textBox, PieceCharacter(side, kind), fontFamily,
                  int(ring * (compact ? 1.6 : 1.5)), ink, true);
    return image;
}

// Has no ratio: the image is 18 device pixels each way, with no device pixel ratio set.
QImage MiniPiecePicture(int side, int kind, const QString& fontFamily) {
    constexpr int size = 18;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor disc = side == 0 ? QColor(0xc6, 0x1a, 0x1a) : QColor(0x22, 0x22, 0x22);
    painter.setPen(QPen(disc.darker(150), 1.0));
    painter.setBrush(disc);
    // Inset by half a pixel so the 1-pixel outline falls wholly inside the 18 x 18 image.
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    DrawCharacter(painter, QRectF(0, -0.5, size, size), PieceCharacter(side, kind), fontFamily, 13,
                  Qt::white, false);
    return image;
}
