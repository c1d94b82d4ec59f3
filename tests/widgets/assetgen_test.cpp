// The committed pictures and sounds are what the generator draws today: a change to the
// generator that was not followed by regenerating assets/ fails here.

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Qt's raster engine takes other code paths on other processors, so anti-aliased edges may
// differ by a step (up to 6 pixels seen in a 16 x 16 lamp). A generator change moves far more
// pixels, or moves them further.
constexpr int kChannelTolerance = 2;
constexpr double kDifferentShare = 0.01;
constexpr qsizetype kDifferentAlways = 8;

int ChannelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                     std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

testing::AssertionResult NearlySame(const QImage& freshImage, const QImage& keptImage) {
    const QImage fresh = freshImage.convertToFormat(QImage::Format_ARGB32);
    const QImage kept = keptImage.convertToFormat(QImage::Format_ARGB32);
    if (fresh.isNull() || kept.isNull())
        return testing::AssertionFailure() << "a picture cannot be read";
    if (fresh.size() != kept.size())
        return testing::AssertionFailure() << "the size differs";
    qsizetype different = 0;
    int worst = 0;
    for (int y = 0; y < fresh.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(kept.constScanLine(y));
        for (int x = 0; x < fresh.width(); ++x) {
            const int distance = ChannelDistance(a[x], b[x]);
            different += distance > 0;
            worst = std::max(worst, distance);
        }
    }
    const qsizetype pixels = qsizetype(fresh.width()) * fresh.height();
    const qsizetype allowed = std::max(kDifferentAlways, qsizetype(pixels * kDifferentShare));
    if (worst > kChannelTolerance || different > allowed)
        return testing::AssertionFailure() << different << " of " << pixels
                                           << " pixels differ, by up to " << worst;
    return testing::AssertionSuccess();
}

TEST(AssetGenerator, ToleranceCatchesARealChange) {
    QImage base(40, 40, QImage::Format_ARGB32);
    base.fill(qRgba(200, 120, 40, 255));
    QImage edge = base; // a few anti-aliasing steps, as on another processor
    for (int i = 0; i < 6; ++i)
        edge.setPixel(i, i, qRgba(201, 120, 40, 255));
    QImage recoloured = base; // one pixel changed beyond a rounding step
    recoloured.setPixel(3, 3, qRgba(210, 120, 40, 255));
    QImage moved = base; // a line drawn elsewhere, each pixel only slightly off
    for (int x = 0; x < 40; ++x) {
        moved.setPixel(x, 5, qRgba(202, 120, 40, 255));
        moved.setPixel(x, 6, qRgba(202, 120, 40, 255));
    }
    EXPECT_TRUE(NearlySame(edge, base));
    EXPECT_FALSE(NearlySame(recoloured, base));
    EXPECT_FALSE(NearlySame(moved, base));
    EXPECT_FALSE(NearlySame(base.scaled(40, 41), base));
}

TEST(AssetGenerator, CommittedAssetsMatchAFreshRun) {
    QTemporaryDir output;
    QProcess generator;
    generator.start(QStringLiteral(TESSALY_ASSETGEN), {output.path()});
    ASSERT_TRUE(generator.waitForFinished(120000));
    if (generator.exitCode() == 1 && generator.readAllStandardError().contains("font")) {
        GTEST_SKIP() << "the CJK font is not installed";
    }
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    const QString committed = QStringLiteral(TESSALY_SOURCE_DIR "/assets");
    int compared = 0;
    QDirIterator files(output.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString fresh = files.next();
        const QString relative = fresh.mid(output.path().size() + 1);
        const QString kept = committed + QLatin1Char('/') + relative;
        SCOPED_TRACE(relative.toStdString());
        ASSERT_TRUE(QFile::exists(kept));
        if (relative.endsWith(QLatin1String(".png"))) {
            // Pixels, not bytes: the PNG encoder may pack the same picture differently.
            EXPECT_TRUE(NearlySame(QImage(fresh), QImage(kept)));
        } else {
            EXPECT_EQ(Contents(fresh), Contents(kept));
        }
        ++compared;
    }
    // 3 sizes x 20 pictures at two resolutions, 4 backgrounds, 3 sounds, 15 built-in pictures,
    // the icon in 8 sizes.
    EXPECT_EQ(compared, 3 * 20 * 2 + 4 + 3 + 15 + 8);
}

} // namespace
