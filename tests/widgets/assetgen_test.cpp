// The committed pictures and sounds are what the generator draws today: a change to the
// generator that was not followed by regenerating assets/ fails here.

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
            EXPECT_EQ(QImage(fresh).convertToFormat(QImage::Format_ARGB32),
                      QImage(kept).convertToFormat(QImage::Format_ARGB32));
        } else {
            EXPECT_EQ(Contents(fresh), Contents(kept));
        }
        ++compared;
    }
    // 3 sizes x 20 pictures, 4 backgrounds, 3 sounds, 15 built-in pictures.
    EXPECT_EQ(compared, 3 * 20 + 4 + 3 + 15);
}

} // namespace
