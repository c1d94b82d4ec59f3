/*
 * Checks TccResource, which loads board, overlay, lamp, mask and piece pictures for each board
 * size, plus backgrounds and wave sounds. Lookups by size and slot, or by index, answer a pointer,
 * or nullptr when nothing is held. The tests use the source tree's assets and the files
 * fake_assets::Write puts in temporary folders. A missing or broken file throws TessalyError
 * naming it and leaves earlier pictures in place. LoadImages can read one size and one background
 * first, with LoadSize, LoadBackground or a first lookup reading the others. A later size's
 * failure is reported once through PicturesFailed.
 */
#include "config/tessaly_error.h"
#include "fake_assets.h"
#include "widgets/ccresource.h"
#include "widgets/ccsoundplayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kAssets = QStringLiteral(TESSALY_SOURCE_DIR "/assets");

// The delivered pictures: every used slot of every size is there with the size's geometry.
TEST(TccResourceTest, DeliveredPicturesFillEverySlotWithTheGeometryOfTheirSize) {
    TccResource resource;
    resource.LoadImages(kAssets + "/png");
    for (int size = 0; size < kBoardSizeCount; ++size) {
        SCOPED_TRACE(size);
        const TBoardGeometry& g = kBoardGeometry[size];
        // These slots hold no picture for any size.
        for (int slot : {0, 7, 10, 15}) {
            EXPECT_EQ(resource.GetImages(size, slot), nullptr);
        }
        EXPECT_EQ(resource.GetImages(size, TccResource::kBoardSlot)->size(),
                  QSize(g.width, g.height));
        EXPECT_EQ(resource.GetImages(size, TccResource::kCoordinatesSlot)->size(),
                  QSize(g.width, g.height));
        EXPECT_EQ(resource.GetImages(size, TccResource::kTurnedCoordinatesSlot)->size(),
                  QSize(g.width, g.height));
        EXPECT_EQ(resource.GetImages(size, TccResource::kMaskSlot)->size(),
                  QSize(g.pitch, g.pitch));
        EXPECT_EQ(resource.GetImages(size, TccResource::kLampOnSlot)->size(),
                  QSize(kLampSize, kLampSize));
        EXPECT_EQ(resource.GetImages(size, TccResource::kLampOffSlot)->size(),
                  QSize(kLampSize, kLampSize));
        for (int slot = 16; slot < 48; ++slot) {
            ASSERT_NE(resource.GetImages(size, slot), nullptr) << slot;
            EXPECT_EQ(resource.GetImages(size, slot)->size(), QSize(g.pitch, g.pitch)) << slot;
        }
        // One picture object per kind and side.
        EXPECT_EQ(resource.GetImages(size, 17), resource.GetImages(size, 18));
        EXPECT_EQ(resource.GetImages(size, 27), resource.GetImages(size, 31));
        EXPECT_EQ(resource.GetImages(size, 43), resource.GetImages(size, 47));
        EXPECT_NE(resource.GetImages(size, 16), resource.GetImages(size, 17));
        EXPECT_NE(resource.GetImages(size, 23), resource.GetImages(size, 39));
    }
    for (int index = 0; index < TccResource::kBackgroundCount; ++index) {
        ASSERT_NE(resource.GetBgImage(index), nullptr);
        EXPECT_FALSE(resource.GetBgImage(index)->isNull());
    }
    // A background index of 4, size 3 and slot 48 each answer nullptr rather than failing.
    EXPECT_EQ(resource.GetBgImage(4), nullptr);
    EXPECT_EQ(resource.GetImages(3, 16), nullptr);
    EXPECT_EQ(resource.GetImages(0, 48), nullptr);
}

TEST(TccResourceTest, DeliveredSoundsAreWaveFiles) {
    TccResource resource;
    resource.LoadWaves(kAssets + "/wav");
    for (int index = 0; index < TccResource::kWaveCount; ++index) {
        const QByteArray wave = resource.GetWave(index);
        // Each sound must begin with the RIFF header and be longer than 1000 bytes.
        EXPECT_TRUE(wave.startsWith("RIFF")) << index;
        EXPECT_GT(wave.size(), 1000) << index;
    }
    // Index 3 gives an empty array.
    EXPECT_TRUE(resource.GetWave(3).isEmpty());
    // Starting a sound returns at once and is harmless without a sound device.
    resource.PlayWave(0);
    resource.PlayWave(2);
    resource.PlayWave(7);
}

TEST(TccResourceTest, MissingOrBrokenFilesNameTheFileAndKeepWhatWasLoaded) {
    QTemporaryDir dir;
    fake_assets::Write(dir.path());
    TccResource resource;
    resource.LoadImages(dir.filePath("png"));
    resource.LoadWaves(dir.filePath("wav"));
    // Kept so the test can check that later failed loads leave this pixmap at the same address.
    const QPixmap* kingBefore = resource.GetImages(TBoardSize::bsLarge, 16);
    ASSERT_NE(kingBefore, nullptr);

    struct BrokenCase {
        QString file;
        QByteArray contents; // empty: the file is removed
        bool sound;
    };
    const BrokenCase cases[] = {
        {"png/large/ra.png", {}, false},
        {"png/bg/bg3.png", "not a picture", false},
        {"wav/eat.wav", {}, true},
        {"wav/check.wav", "RIFF but nothing else", true},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Each case works on a fresh copy of the files, so only one file is broken at a time.
        QTemporaryDir copy;
        fake_assets::Write(copy.path());
        const QString path = copy.filePath(c.file);
        // The file is removed first and is written again only when the case gives new contents.
        QFile::remove(path);
        if (!c.contents.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
        }
        try {
            if (c.sound) {
                resource.LoadWaves(copy.filePath("wav"));
            } else {
                resource.LoadImages(copy.filePath("png"));
            }
            // Reached only when the load did not throw.
            ADD_FAILURE() << "no error";
        } catch (const TessalyError& error) {
            // The message holds the path with native separators, so the expected path is converted
            // before it is searched for.
            EXPECT_TRUE(error.Message().contains(QDir::toNativeSeparators(path))) << error.what();
        }
    }
    // After four failed loads, the first load's pictures, backgrounds and sounds are all still
    // there.
    EXPECT_EQ(resource.GetImages(TBoardSize::bsLarge, 16), kingBefore);
    EXPECT_NE(resource.GetBgImage(2), nullptr);
    EXPECT_TRUE(resource.GetWave(1).startsWith("RIFF"));
}

TEST(TccResourceTest, FirstWindowPicturesFirstAndTheOthersWhenWanted) {
    QTemporaryDir dir;
    fake_assets::Write(dir.path());
    TccResource resource;
    QStringList failures;
    QObject::connect(&resource, &TccResource::PicturesFailed,
                     [&](const QString& message) { failures << message; });
    // Reads the medium size and background 2 first. Background 0 stays unread until
    // LoadBackground(0).
    resource.LoadImages(dir.filePath("png"), TBoardSize::bsMedium, 2);
    EXPECT_NE(resource.GetImages(TBoardSize::bsMedium, 16), nullptr);
    EXPECT_NE(resource.GetBgImage(2), nullptr);
    EXPECT_EQ(resource.GetBgImage(0), nullptr);

    const QPixmap* mediumKing = resource.GetImages(TBoardSize::bsMedium, 16);
    resource.LoadSize(TBoardSize::bsMedium);
    // Asking again for an already loaded size keeps the existing pixmap instead of reading it
    // again.
    EXPECT_EQ(resource.GetImages(TBoardSize::bsMedium, 16), mediumKing) << "kept, not reloaded";
    resource.LoadSize(TBoardSize::bsLarge);
    resource.LoadBackground(0);
    ASSERT_NE(resource.GetImages(TBoardSize::bsLarge, 47), nullptr);
    EXPECT_EQ(resource.GetImages(TBoardSize::bsLarge, 47)->size(),
              QSize(kBoardGeometry[2].pitch, kBoardGeometry[2].pitch));
    EXPECT_NE(resource.GetBgImage(0), nullptr);

    // A board of a size nobody loaded (the editor's box, the line preview) still finds its
    // pictures: the size is read when first asked for.
    const QPixmap* smallBoard = resource.GetImages(TBoardSize::bsSmall, TccResource::kBoardSlot);
    ASSERT_NE(smallBoard, nullptr);
    EXPECT_EQ(smallBoard->size(), QSize(kBoardGeometry[0].width, kBoardGeometry[0].height));
    // None of these loads raised PicturesFailed.
    EXPECT_TRUE(failures.isEmpty());
}

TEST(TccResourceTest, APictureMissingFromASizeWantedLaterIsReportedOnce) {
    QTemporaryDir dir;
    fake_assets::Write(dir.path());
    TccResource resource;
    QStringList failures;
    QObject::connect(&resource, &TccResource::PicturesFailed,
                     [&](const QString& message) { failures << message; });
    // Reads only the large size and background 0, so the small size is still unread when its file
    // is removed.
    resource.LoadImages(dir.filePath("png"), TBoardSize::bsLarge, 0);
    const QString missing = dir.filePath("png/small/rk.png");
    QFile::remove(missing);
    // Across the throwing LoadSize and three lookups of the small size, PicturesFailed is raised
    // exactly once, naming the removed file. The loaded large size is unaffected.
    EXPECT_THROW(resource.LoadSize(TBoardSize::bsSmall), TessalyError);
    for (int paint = 0; paint < 3; ++paint)
        EXPECT_EQ(resource.GetImages(TBoardSize::bsSmall, 16), nullptr);
    ASSERT_EQ(failures.size(), 1) << "told once, not at every paint";
    EXPECT_TRUE(failures[0].contains(QDir::toNativeSeparators(missing))) << failures[0].toStdString();
    EXPECT_NE(resource.GetImages(TBoardSize::bsLarge, 16), nullptr);
}

TEST(TccResourceTest, BuiltinPicturesOfTheMiniBoard) {
    // Codes 1..14 are 18 x 18 pieces with alpha. Code 15 is a 180 x 198 picture, and codes 0 and
    // 16 give a null pixmap.
    for (int number = 1; number <= 14; ++number) {
        const QPixmap piece = TccResource::LoadBuiltinImage(number);
        EXPECT_EQ(piece.size(), QSize(18, 18)) << number;
        EXPECT_TRUE(piece.hasAlphaChannel()) << number;
    }
    EXPECT_EQ(TccResource::LoadBuiltinImage(15).size(), QSize(180, 198));
    EXPECT_TRUE(TccResource::LoadBuiltinImage(0).isNull());
    EXPECT_TRUE(TccResource::LoadBuiltinImage(16).isNull());
    // Red discs for codes 1..7, black for 8..14: the disc's edge tells them apart.
    const QImage red = TccResource::LoadBuiltinImage(5).toImage();
    const QImage black = TccResource::LoadBuiltinImage(12).toImage();
    // (9, 1) lies on the upper edge of the 18-pixel disc, near the middle.
    const QColor redEdge = red.pixelColor(9, 1);
    const QColor blackEdge = black.pixelColor(9, 1);
    EXPECT_GT(redEdge.red(), 150);
    EXPECT_LT(redEdge.green(), 80);
    EXPECT_LT(blackEdge.red(), 100);
    // Equal red and green at the black disc's edge means a grey tone, not a red one.
    EXPECT_EQ(blackEdge.red(), blackEdge.green());
}

} // namespace

namespace {

// Before SetSources, Play leaves LastPlayed at -1. Indexes 3 and -1 fall outside the three sources
// and are ignored, so the last valid index, 0, remains.
TEST(TccSoundPlayerTest, PlaysOnlyKnownSoundsAndNeverWaits) {
    TccSoundPlayer player;
    player.Play(0); // nothing set yet
    EXPECT_EQ(player.LastPlayed(), -1);
    const QString wav = QStringLiteral(TESSALY_SOURCE_DIR "/assets/wav/");
    player.SetSources({wav + "go.wav", wav + "eat.wav", wav + "check.wav"});
    for (int index : {1, 2, 0}) {
        player.Play(index);
        EXPECT_EQ(player.LastPlayed(), index);
    }
    player.Play(3);
    player.Play(-1);
    EXPECT_EQ(player.LastPlayed(), 0);
}

} // namespace
