/*
 * Loads board, piece, mask, lamp and coordinate pictures for each board size from the folders
 * small, medium and large under a root. It also loads numbered background pictures and three wave
 * files. Loaders build everything in locals and assign members only at the end, so a picture that
 * fails to load throws and leaves the old state in place. A size counts as loaded when its
 * kBoardSlot picture exists. GetImages loads a missing size on first request and reports a failure
 * once through PicturesFailed.
 */
#include "widgets/ccresource.h"

#include "config/tessaly_error.h"
#include "widgets/ccsoundplayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <algorithm>
#include <string_view>

namespace {

// File of each slot; slots sharing a name share one picture.
constexpr std::array<std::string_view, TccResource::kSlotCount> kSlotFiles{
    "",       "mask.png", "board.png", "xy1.png", "xy2.png", "on.png", "off.png", "",
    "",       "",         "",          "",        "",        "",       "",        "",
    "rk.png", "ra.png",   "ra.png",    "rb.png",  "rb.png",  "rn.png", "rn.png",  "rr.png",
    "rr.png", "rc.png",   "rc.png",    "rp.png",  "rp.png",  "rp.png", "rp.png",  "rp.png",
    "bk.png", "ba.png",   "ba.png",    "bb.png",  "bb.png",  "bn.png", "bn.png",  "br.png",
    "br.png", "bc.png",   "bc.png",    "bp.png",  "bp.png",  "bp.png", "bp.png",  "bp.png",
};

// The folders are indexed by TBoardSize order.
constexpr std::array<std::string_view, kBoardSizeCount> kSizeFolders{"small", "medium", "large"};
constexpr std::array<std::string_view, TccResource::kWaveCount> kWaveFiles{"go.wav", "eat.wav",
                                                                           "check.wav"};

// The file and folder names in these tables are plain ASCII, so Latin-1 conversion keeps them
// unchanged.
QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// On a screen scaled above 1 the picture drawn at twice the resolution ("rk@2x.png" beside
// "rk.png") is taken where there is one; it keeps the size of the plain one in device-independent
// pixels, so geometry and clicks stay the same.
std::shared_ptr<const QPixmap> ReadPicture(const QString& path, qreal screenRatio) {
    QString file = path;
    qreal ratio = 1;
    if (screenRatio > 1) {
        // chopped(4) strips ".png"; the result is used only after the endsWith test confirms that
        // suffix.
        const QString sharp = path.chopped(4) + QStringLiteral("@2x.png");
        if (path.endsWith(QStringLiteral(".png")) && QFileInfo::exists(sharp)) {
            file = sharp;
            ratio = 2;
        }
    }
    QImageReader reader(file, "png");
    QImage image = reader.read();
    if (image.isNull()) {
        throw TessalyError(QStringLiteral("Cannot load picture \"%1\": %2.")
                               .arg(QDir::toNativeSeparators(file), reader.errorString()));
    }
    // A ratio of 2 halves the picture's size in device-independent pixels, to the size of the
    // plain picture.
    image.setDevicePixelRatio(ratio);
    return std::make_shared<const QPixmap>(QPixmap::fromImage(image));
}

qreal ScreenRatio() {
    // Without a QGuiApplication the ratio is 1, so no @2x file is looked for.
    return qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
}

bool IsWave(const QByteArray& bytes) {
    // A wave file begins with "RIFF" and has "WAVE" at offset 8; anything of 44 bytes or less is
    // rejected.
    return bytes.size() > 44 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
}

} // namespace

TccResource::TccResource(QObject* parent) : QObject(parent) {}

TccResource::~TccResource() = default;

// For example, slot 16 at the small size gives "small/rk.png". Negative, too-large and nameless
// slots give an empty name.
QString TccResource::ImageFileName(TBoardSize size, int slot) {
    if (slot < 0 || slot >= kSlotCount || kSlotFiles[slot].empty()) {
        return {};
    }
    return Text(kSizeFolders[static_cast<int>(size)]) + QLatin1Char('/') + Text(kSlotFiles[slot]);
}

TccResource::TSizeTable TccResource::ReadSize(const QString& root, TBoardSize size) {
    const QDir folder(root);
    TSizeTable images;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const QString name = ImageFileName(size, slot);
        if (name.isEmpty()) {
            continue;
        }
        // Only adjacent slots are compared, so slot 18 reuses slot 17's "ra.png" by sharing its
        // pointer. Nameless slots stay null.
        const bool sameAsBefore = slot > 0 && kSlotFiles[slot] == kSlotFiles[slot - 1];
        images[slot] =
            sameAsBefore ? images[slot - 1] : ReadPicture(folder.filePath(name), ScreenRatio());
    }
    return images;
}

TccResource::TPicture TccResource::ReadBackground(const QString& root, int index) {
    // Index 0 reads bg/bg1.png.
    return ReadPicture(QDir(root).filePath(QStringLiteral("bg/bg%1.png").arg(index + 1)),
                       ScreenRatio());
}

void TccResource::LoadImages(const QString& root) {
    std::array<TSizeTable, kBoardSizeCount> images;
    for (int size = 0; size < kBoardSizeCount; ++size) {
        images[size] = ReadSize(root, static_cast<TBoardSize>(size));
    }
    std::array<TPicture, kBackgroundCount> backgrounds;
    for (int index = 0; index < kBackgroundCount; ++index) {
        backgrounds[index] = ReadBackground(root, index);
    }
    // Members change only after every read has succeeded. Clearing FSizeFailed lets GetImages
    // retry sizes that failed under the previous root.
    FRoot = root;
    FImages = std::move(images);
    FSizeFailed = {};
    FBackgrounds = std::move(backgrounds);
}

// Only one size and one background are read; the rest stay empty until GetImages, LoadSize or
// LoadBackground reads them from FRoot. An out-of-range background is clamped.
void TccResource::LoadImages(const QString& root, TBoardSize size, int background) {
    const int index = std::clamp(background, 0, kBackgroundCount - 1);
    TSizeTable images = ReadSize(root, size);
    TPicture picture = ReadBackground(root, index);
    FRoot = root;
    FImages = {};
    FSizeFailed = {};
    FImages[static_cast<int>(size)] = std::move(images);
    FBackgrounds = {};
    FBackgrounds[index] = std::move(picture);
}

void TccResource::LoadSize(TBoardSize size) {
    const int index = static_cast<int>(size);
    // An already loaded size is kept. Unlike GetImages, a read failure here is thrown to the
    // caller.
    if (index >= 0 && index < kBoardSizeCount && !FImages[index][kBoardSlot]) {
        FImages[index] = ReadSize(FRoot, size);
    }
}

void TccResource::LoadBackground(int index) {
    if (index >= 0 && index < kBackgroundCount && !FBackgrounds[index]) {
        FBackgrounds[index] = ReadBackground(FRoot, index);
    }
}

void TccResource::LoadWaves(const QString& root) {
    const QDir folder(root);
    std::array<QByteArray, kWaveCount> waves;
    std::array<QString, kWaveCount> paths;
    for (int index = 0; index < kWaveCount; ++index) {
        paths[index] = folder.filePath(Text(kWaveFiles[index]));
        QFile file(paths[index]);
        if (!file.open(QIODevice::ReadOnly)) {
            throw TessalyError(
                QStringLiteral("Cannot load sound \"%1\": %2.")
                    .arg(QDir::toNativeSeparators(paths[index]), file.errorString()));
        }
        waves[index] = file.readAll();
        if (!IsWave(waves[index])) {
            throw TessalyError(QStringLiteral("Cannot load sound \"%1\": not a wave file.")
                                   .arg(QDir::toNativeSeparators(paths[index])));
        }
    }
    // The waves are replaced only after all three have been read and checked. The player is
    // created once, owned through the QObject parent, and given the paths.
    FWaves = std::move(waves);
    if (FSoundPlayer == nullptr) {
        FSoundPlayer = new TccSoundPlayer(this);
    }
    FSoundPlayer->SetSources(paths);
}

const QPixmap* TccResource::GetImages(TBoardSize size, int slot) const {
    return GetImages(static_cast<int>(size), slot);
}

const QPixmap* TccResource::GetImages(int size, int slot) const {
    if (size < 0 || size >= kBoardSizeCount || slot < 0 || slot >= kSlotCount) {
        return nullptr;
    }
    // A missing size is read once; after a failure FSizeFailed stops retries on every paint until
    // the next full LoadImages.
    if (!FImages[size][kBoardSlot] && !FRoot.isEmpty() && !FSizeFailed[size]) {
        try {
            FImages[size] = ReadSize(FRoot, static_cast<TBoardSize>(size));
        } catch (const TessalyError& error) {
            FSizeFailed[size] = true; // told once, not at every paint
            Q_EMIT PicturesFailed(error.Message());
        }
    }
    // The result is null for an unloaded or failed size and for nameless slots.
    return FImages[size][slot].get();
}

const QPixmap* TccResource::GetBgImage(int index) const {
    if (index < 0 || index >= kBackgroundCount) {
        return nullptr;
    }
    return FBackgrounds[index].get();
}

QByteArray TccResource::GetWave(int index) const {
    return index >= 0 && index < kWaveCount ? FWaves[index] : QByteArray();
}

void TccResource::PlayWave(int index) {
    // Before LoadWaves there is no player, and playing does nothing.
    if (FSoundPlayer != nullptr) {
        FSoundPlayer->Play(index);
    }
}

QPixmap TccResource::LoadBuiltinImage(int number) {
    // Built-in pictures are numbered from 1 in the Qt resource tree; numbers out of range give a
    // null pixmap.
    if (number < 1 || number > kBuiltinCount) {
        return {};
    }
    return QPixmap(QStringLiteral(":/builtin/%1.png").arg(number));
}
