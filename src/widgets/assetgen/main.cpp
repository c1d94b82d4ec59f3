// Draws the board family's pictures and synthesises the move sounds. The output is committed
// under assets/; the program only reads it. Run: tessaly-assetgen <assets folder>.

#include "boardart.h"
#include "pieceart.h"
#include "soundart.h"
#include "texture.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <array>
#include <cstdio>

namespace {

constexpr std::array<const char*, kBoardSizeCount> kSizeFolders{"small", "medium", "large"};

// Creates the file's folder first, because the image save itself does not create folders. On
// failure it prints the path and returns false, so each caller can stop at the first file that
// cannot be written.
bool Save(const QImage& image, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "PNG", 9)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A write that stores fewer bytes than given counts as a failure, the same as a file that cannot
// be opened.
bool SaveBytes(const QByteArray& bytes, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Uses the wanted family when it is already installed. Otherwise it registers the font file at the
// fixed path. The empty string returned when neither works is what main reports as a missing font.
QString FindCjkFont() {
    const QString wanted = QStringLiteral("WenQuanYi Micro Hei");
    if (QFontDatabase::families().contains(wanted)) {
        return wanted;
    }
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
    const QStringList families =
        id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

// The pictures of a size at a ratio: "rk.png" at 1, "rk@2x.png" at 2 (for screens scaled by 2).
bool GenerateSize(const QDir& png, TBoardSize size, const QString& font, int ratio) {
    const QDir folder(png.filePath(QString::fromLatin1(kSizeFolders[int(size)])));
    const QString suffix = ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio);
    const auto path = [&](const QString& stem) {
        return folder.filePath(stem + suffix + QStringLiteral(".png"));
    };
    // The && chain stops at the first failed save, and the pictures after it are not written.
    bool ok = Save(BoardPicture(size, font, ratio), path("board")) &&
              Save(CoordinatePicture(size, false, font, ratio), path("xy1")) &&
              Save(CoordinatePicture(size, true, font, ratio), path("xy2")) &&
              Save(MaskPicture(size, ratio), path("mask")) &&
              Save(LampPicture(true, ratio), path("on")) &&
              Save(LampPicture(false, ratio), path("off"));
    // Both loop conditions test ok, so one failed piece ends the loops. The stem is the side
    // letter then the kind letter: side 0, kind 0 gives "rk"; side 1, kind 3 gives "bn".
    for (int side = 0; ok && side < 2; ++side) {
        for (int kind = 0; ok && kind < kPieceKinds; ++kind) {
            const QString stem =
                QStringLiteral("%1%2").arg(side == 0 ? 'r' : 'b').arg(PieceLetter(kind));
            ok = Save(PiecePicture(size, side, kind, font, ratio), path(stem));
        }
    }
    return ok;
}

// The program's icon, the red king, in the sizes of the desktop's icon theme.
bool GenerateIcons(const QDir& assets, const QString& font) {
    // Each icon uses the pitch overload of PiecePicture at ratio 1, so a 48-pixel icon is the red
    // king (side 0, kind 0) on a 48 x 48 square.
    constexpr std::array<int, 8> sizes{16, 22, 24, 32, 48, 64, 128, 256};
    for (const int pixels : sizes) {
        // %1 fills both places, giving for example "icons/hicolor/48x48/apps/tessaly.png".
        const QString path =
            assets.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/tessaly.png").arg(pixels));
        if (!Save(PiecePicture(pixels, 0, 0, font), path)) {
            return false;
        }
    }
    return true;
}

// Writes, in order: every size at ratios 1 and 2, the icons, the backgrounds, the sounds, then the
// mini pieces and the mini board. It returns false at the first failure and leaves the files
// already written in place.
bool Generate(const QDir& assets, const QString& font) {
    const QDir png(assets.filePath("png"));
    for (int size = 0; size < kBoardSizeCount; ++size) {
        for (const int ratio : {1, 2}) {
            if (!GenerateSize(png, TBoardSize(size), font, ratio)) {
                return false;
            }
        }
    }
    if (!GenerateIcons(assets, font)) {
        return false;
    }
    for (int index = 0; index < 4; ++index) {
        // Background(0..3) is saved as bg1.png..bg4.png.
        if (!Save(Background(index), png.filePath(QStringLiteral("bg/bg%1.png").arg(index + 1)))) {
            return false;
        }
    }
    constexpr std::array<const char*, 3> waves{"go.wav", "eat.wav", "check.wav"};
    for (int index = 0; index < 3; ++index) {
        // The order of the names follows SoundFile's indexes: 0 is a move, 1 a capture, 2 a check.
        if (!SaveBytes(SoundFile(index), assets.filePath(QStringLiteral("wav/") + waves[index]))) {
            return false;
        }
    }
    const QDir builtin(assets.filePath("builtin"));
    // Codes 1..7 are side 0 and codes 8..14 are side 1, in kind order. For example, code 10 gives
    // side (9 / 7) = 1 and kind 9 % 7 = 2. The mini board comes after them as 15.png.
    for (int code = 1; code <= 14; ++code) {
        const int side = (code - 1) / kPieceKinds;
        const int kind = (code - 1) % kPieceKinds;
        if (!Save(MiniPiecePicture(side, kind, font),
                  builtin.filePath(QStringLiteral("%1.png").arg(code)))) {
            return false;
        }
    }
    return Save(MiniBoardPicture(font), builtin.filePath("15.png"));
}

} // namespace

int main(int argc, char* argv[]) {
    // Must run before QGuiApplication is built, so the generator works without a display. A
    // platform set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Font lookup and text painting need the application object, so it is created before the
    // arguments and the font are checked.
    QGuiApplication app(argc, argv);
    // Exit codes: 2 for wrong usage, 1 for a missing font or a failed write, 0 when every file was
    // written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessaly-assetgen <assets folder>\n");
        return 2;
    }
    const QString font = FindCjkFont();
    if (font.isEmpty()) {
        std::fprintf(stderr,
                     "the CJK font WenQuanYi Micro Hei is not installed (fonts-wqy-microhei)\n");
        return 1;
    }
    return Generate(QDir(QString::fromLocal8Bit(argv[1])), font) ? 0 : 1;
}
