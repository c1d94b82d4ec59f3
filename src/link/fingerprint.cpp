/*
 * Reads the pieces drawn on a board window by fingerprinting sample squares. ReadCodes makes one
 * capture of the rectangle that covers all 90 squares. Each square is resampled to 16 x 16, hashed
 * with CRC-32 as a complete BMP file, and matched against the scheme's 14 signatures. The
 * capture's origin carries SampleRect's window coordinates into the pixel buffer. The CRC of the
 * fixed header is computed once and then continued over each square's pixels.
 */
#include "link/fingerprint.h"

#include <algorithm>
#include <zlib.h>

namespace {

constexpr int kSide = 16;
constexpr int kPixelBytes = kSide * kSide * 4;
// 14-byte file header plus 40-byte info header: 54 bytes, with the pixels following at once.
constexpr int kHeaderBytes = 14 + 40;
// 1 << 24 = 16777216, the clamp used by SampleRect.
constexpr qint64 kFarAway = 1 << 24;

// Little-endian: with bytes = 2 only the low 16 bits are written.
void PutLe(unsigned char* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// File header and info header of a 16 x 16 bottom-up 32-bit BMP: the same for every sample,
// so its CRC is taken once.
uLong HeaderCrc() {
    unsigned char header[kHeaderBytes] = {'B', 'M'};
    // File size 54 + 1024 = 1078. A positive height at offset 22 means bottom-up rows, and every
    // byte not written stays 0.
    PutLe(header + 2, kHeaderBytes + kPixelBytes, 4);
    PutLe(header + 10, kHeaderBytes, 4);
    PutLe(header + 14, 40, 4);
    PutLe(header + 18, kSide, 4);
    PutLe(header + 22, kSide, 4);
    PutLe(header + 26, 1, 2);
    PutLe(header + 28, 32, 2);
    PutLe(header + 34, kPixelBytes, 4);
    // crc32 with Z_NULL returns zlib's initial value, which the header then continues.
    return crc32(crc32(0L, Z_NULL, 0), header, kHeaderBytes);
}

} // namespace

std::uint32_t SquareFingerprint(const TLinkPixels& pixels, int left, int top, int side) {
    static const uLong headerCrc = HeaderCrc();
    // A negative side would step up and left from the corner; at 1 every sample reads (left, top).
    side = std::max(side, 1);
    unsigned char image[kPixelBytes];
    unsigned char* out = image;
    // BMP rows run from the bottom up; each pixel is blue, green, red, 0.
    for (int row = kSide - 1; row >= 0; --row) {
        // Nearest neighbour by truncation: for side 40 and row 5, y = top + 200 / 16 = top + 12.
        const int y = top + row * side / kSide;
        for (int column = 0; column < kSide; ++column) {
            const int x = left + column * side / kSide;
            const bool inside = x >= 0 && y >= 0 && x < pixels.width && y < pixels.height;
            // The top byte is cleared so the fourth byte written is 0; points off the image write
            // four zero bytes.
            PutLe(out, inside ? pixels.At(x, y) & 0xFFFFFFu : 0u, 4);
            out += 4;
        }
    }
    // Continuing from headerCrc gives the CRC of header and pixels as one file.
    return std::uint32_t(crc32(headerCrc, image, kPixelBytes));
}

QRect SampleRect(const TConnConfig& config, int index) {
    // Values of a damaged scheme must not overflow; anything this far lies off every window.
    const auto bounded = [](qint64 value) {
        return int(std::clamp<qint64>(value, -kFarAway, kFarAway));
    };
    // Computed in 64 bits so that a huge square_width cannot overflow int.
    const qint64 pitch = qint64(config.square_width) + 1;
    const int side = bounded(std::max<qint64>(2 * qint64(config.mask_radius), 1));
    // Nine squares per row: with x = 50, square_width 39, mask_radius 10 and index 20 (column 2,
    // row 2), left = 50 + 2 * 40 - 10 = 120 and side 20.
    return QRect(bounded(config.x + (index % 9) * pitch - config.mask_radius),
                 bounded(config.y + (index / 9) * pitch - config.mask_radius), side, side);
}

QRect SampleBounds(const TConnConfig& config) {
    // Squares 0 and 89 are the first and last corners; with a positive pitch their union spans
    // every square in between.
    return SampleRect(config, 0).united(SampleRect(config, 89));
}

TSquareCrcs SampleFingerprints(const TLinkPixels& pixels, QPoint origin,
                               const TConnConfig& config) {
    TSquareCrcs result{};
    for (int i = 0; i < 90; ++i) {
        // Squares starting before origin get negative buffer coordinates and read black.
        const QRect square = SampleRect(config, i).translated(-origin);
        result[size_t(i)] = SquareFingerprint(pixels, square.left(), square.top(), square.width());
    }
    return result;
}

TPieceCrcs PieceCrcTable(const TConnConfig& config) {
    TPieceCrcs table{};
    for (size_t k = 0; k < 14; ++k)
        table[k + 1] = std::uint32_t(config.signatures[k]);
    return table;
}

int CodeOf(const TPieceCrcs& pieceCrc, std::uint32_t fingerprint) {
    for (int k = 1; k <= 14; ++k)
        if (pieceCrc[size_t(k)] == fingerprint)
            return k;
    return 0;
}

TLinkCodes CodesOf(const TPieceCrcs& pieceCrc, const TSquareCrcs& fingerprints) {
    TLinkCodes codes{};
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = CodeOf(pieceCrc, fingerprints[i]);
    return codes;
}

std::optional<TLinkPixels> CaptureInWindow(ILinkScreen& screen, TLinkWindow window,
                                           const QRect& rect, QPoint& origin) {
    const std::optional<QRect> windowRect = screen.WindowRect(window);
    if (!windowRect)
        return std::nullopt;
    // Only the window's size is used, since rect is already in window coordinates: rect (-10, 5,
    // 100, 100) in an 80 x 60 window gives (0, 5, 80, 55) and origin (0, 5).
    const QRect inside = rect.intersected(QRect(QPoint(0, 0), windowRect->size()));
    origin = inside.topLeft();
    // Nothing to capture: empty pixels make every square read black rather than failing.
    if (inside.isEmpty())
        return TLinkPixels{};
    return screen.Capture(window, inside);
}

std::optional<TLinkCodes> ReadCodes(ILinkScreen& screen, TLinkWindow window,
                                    const TConnConfig& config) {
    QPoint origin;
    const std::optional<TLinkPixels> pixels =
        CaptureInWindow(screen, window, SampleBounds(config), origin);
    if (!pixels)
        return std::nullopt;
    return CodesOf(PieceCrcTable(config), SampleFingerprints(*pixels, origin, config));
}
