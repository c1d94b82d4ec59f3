#pragma once

#include "widgets/boardsize.h"

#include <QByteArray>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <array>
#include <memory>

class TccSoundPlayer;

// The pictures and sounds of the board family, loaded once at start-up and handed out by size
// and slot. Pieces of one kind and side share one picture object across their slots.
class TccResource : public QObject {
    Q_OBJECT

public:
    static constexpr int kSlotCount = 48;
    static constexpr int kBackgroundCount = 4;
    static constexpr int kWaveCount = 3;
    static constexpr int kMaskSlot = 1;
    static constexpr int kBoardSlot = 2;
    static constexpr int kCoordinatesSlot = 3;
    static constexpr int kTurnedCoordinatesSlot = 4;
    static constexpr int kLampOnSlot = 5;
    static constexpr int kLampOffSlot = 6;
    static constexpr int kBuiltinCount = 15;

    explicit TccResource(QObject* parent = nullptr);
    ~TccResource() override;

    // Loads the pictures of all three sizes and the four backgrounds from root (the program's
    // "png" folder). Throws TessalyError naming the first file that is missing or unreadable;
    // the tables loaded before stay as they were.
    void LoadImages(const QString& root);
    // Only what a first window needs, so that it comes up sooner: the pictures of one size and
    // one background. The others are loaded by LoadSize and LoadBackground when first wanted.
    void LoadImages(const QString& root, TBoardSize size, int background);
    // Loads the pictures of a size, or a background, from the root of the last LoadImages unless
    // they are there already. Throws TessalyError as LoadImages does.
    void LoadSize(TBoardSize size);
    void LoadBackground(int index);
    // Reads "go.wav", "eat.wav" and "check.wav" from root (the "wav" folder) whole into memory.
    // Throws TessalyError naming a file that is missing or not a wave file.
    void LoadWaves(const QString& root);

    // The picture in a slot of a size, or nullptr. A size not loaded yet is loaded on the first
    // call, so that every board draws from pictures that are there whichever size the main
    // board shows; a failed load is told once through PicturesFailed.
    const QPixmap* GetImages(TBoardSize size, int slot) const;
    const QPixmap* GetImages(int size, int slot) const;
    // Background picture 0..3, or nullptr.
    const QPixmap* GetBgImage(int index) const;
    // The bytes of sound 0 (move), 1 (capture) or 2 (check); empty before LoadWaves.
    QByteArray GetWave(int index) const;
    // Starts sound 0, 1 or 2 and returns at once; silent without a sound device.
    void PlayWave(int index);

    // One of the fifteen pictures compiled into the program: 1..14 the mini board's pieces by
    // link code, 15 its board. A null picture for any other number.
    static QPixmap LoadBuiltinImage(int number);

    // Where a picture of a slot lives below the picture root, empty for an unused slot.
    static QString ImageFileName(TBoardSize size, int slot);

Q_SIGNALS:
    // Pictures wanted by a board could not be read; message names the file.
    void PicturesFailed(const QString& message) const;

private:
    using TPicture = std::shared_ptr<const QPixmap>;
    using TSizeTable = std::array<TPicture, kSlotCount>;

    static TSizeTable ReadSize(const QString& root, TBoardSize size);
    static TPicture ReadBackground(const QString& root, int index);

    QString FRoot;
    // Filled on demand by the const GetImages: a cache of what is on disk.
    mutable std::array<TSizeTable, kBoardSizeCount> FImages;
    mutable std::array<bool, kBoardSizeCount> FSizeFailed{};
    std::array<TPicture, kBackgroundCount> FBackgrounds;
    std::array<QByteArray, kWaveCount> FWaves;
    TccSoundPlayer* FSoundPlayer = nullptr;
};
