#include "fake_assets.h"

#include "widgets/ccresource.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace fake_assets {

QColor PieceColour(int slot) {
    // Kinds: 0 king, 1 advisor, 2 bishop, 3 knight, 4 rook, 5 cannon, 6 pawn.
    static constexpr int kKindOfLowBits[16] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 6, 6};
    const int kind = kKindOfLowBits[slot & 15];
    return slot < 32 ? QColor(200, 10 + kind * 20, 0) : QColor(0, 10 + kind * 20, 100);
}

namespace {

void Save(const QImage& image, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

QImage Filled(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A pitch-sized square, transparent but for its one-pixel border.
QImage Frame(int side, QColor colour) {
    QImage image = Filled(side, side, Qt::transparent);
    for (int i = 0; i < side; ++i) {
        image.setPixelColor(i, 0, colour);
        image.setPixelColor(i, side - 1, colour);
        image.setPixelColor(0, i, colour);
        image.setPixelColor(side - 1, i, colour);
    }
    return image;
}

QByteArray Wave() {
    QByteArray bytes("RIFF\x30\x00\x00\x00WAVEfmt ", 16);
    bytes += QByteArray(
        "\x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00", 20);
    bytes += QByteArray("data\x0c\x00\x00\x00", 8) + QByteArray(12, '\0');
    return bytes;
}

} // namespace

void Write(const QString& root) {
    const QDir png(QDir(root).filePath("png"));
    for (int size = 0; size < kBoardSizeCount; ++size) {
        const TBoardGeometry& g = kBoardGeometry[size];
        const auto path = [&](int slot) {
            return png.filePath(TccResource::ImageFileName(TBoardSize(size), slot));
        };
        Save(Filled(g.width, g.height, kBoard), path(TccResource::kBoardSlot));
        for (const auto& [slot, colour] :
             {std::pair{TccResource::kCoordinatesSlot, kNormalCoordinates},
              std::pair{TccResource::kTurnedCoordinatesSlot, kTurnedCoordinates}}) {
            QImage overlay = Filled(g.width, g.height, Qt::transparent);
            overlay.setPixelColor(kCoordinateDot, kCoordinateDot, colour);
            Save(overlay, path(slot));
        }
        Save(Frame(g.pitch, kMark), path(TccResource::kMaskSlot));
        Save(Filled(kLampSize, kLampSize, kLampOn), path(TccResource::kLampOnSlot));
        Save(Filled(kLampSize, kLampSize, kLampOff), path(TccResource::kLampOffSlot));
        for (int slot = 16; slot < 48; ++slot) {
            Save(Filled(g.pitch, g.pitch, PieceColour(slot)), path(slot));
        }
    }
    for (int index = 1; index <= 4; ++index) {
        QImage tile = Filled(7, 5, kBackground);
        tile.setPixelColor(0, 0, Qt::red);
        Save(tile, png.filePath(QStringLiteral("bg/bg%1.png").arg(index)));
    }
    QDir(root).mkpath("wav");
    for (const char* name : {"go.wav", "eat.wav", "check.wav"}) {
        QFile file(QDir(root).filePath(QStringLiteral("wav/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Wave());
    }
}

} // namespace fake_assets
