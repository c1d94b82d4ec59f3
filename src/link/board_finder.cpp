#include "link/board_finder.h"

#include "link/calibration.h"
#include "link/fingerprint.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kLeastPitch = 16;
constexpr int kMostPitch = 100;
constexpr int kPatch = 8; // patches compared: small enough to lie within a piece at pitch 16

// A hash of every kPatch x kPatch patch of the picture, by its top-left corner; the last
// kPatch - 1 rows and columns hold none.
class TPatchHashes {
public:
    explicit TPatchHashes(const TLinkPixels& pixels)
        : FWidth(pixels.width - kPatch + 1), FHeight(pixels.height - kPatch + 1) {
        if (FWidth <= 0 || FHeight <= 0)
            return;
        constexpr std::uint64_t kAcross = 0x9E3779B97F4A7C15ull, kDown = 0xC2B2AE3D27D4EB4Full;
        std::vector<std::uint64_t> rows(std::size_t(FWidth) * pixels.height);
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < FWidth; ++x) {
                std::uint64_t hash = 0;
                for (int i = 0; i < kPatch; ++i)
                    hash = hash * kAcross + pixels.At(x + i, y) + 1;
                rows[std::size_t(y) * FWidth + x] = hash;
            }
        FHashes.resize(std::size_t(FWidth) * FHeight);
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x) {
                std::uint64_t hash = 0;
                for (int i = 0; i < kPatch; ++i)
                    hash = hash * kDown + rows[std::size_t(y + i) * FWidth + x];
                FHashes[std::size_t(y) * FWidth + x] = hash;
            }
    }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    std::uint64_t At(int x, int y) const { return FHashes[std::size_t(y) * FWidth + x]; }

private:
    int FWidth, FHeight;
    std::vector<std::uint64_t> FHashes;
};

// Whether the patch at (x, y) may lie on the first of a row of five pawns pitch apart: the
// same patch two, four, six and eight pitches to the right; other ones a pitch to either side
// and below, where no piece stands (so that a plain area or the board's lines, which repeat at
// every pitch, do not count, nor do the gaps between the pawns); and another one three pitches
// up, on the rook of the pawn's side (so that a piece's rim, the same on every piece, does not
// count either: only what tells a pawn from a rook).
bool PawnRowAt(const TPatchHashes& hashes, int x, int y, int pitch) {
    const std::uint64_t first = hashes.At(x, y);
    if (hashes.At(x + pitch, y) == first || hashes.At(x, y + pitch) == first ||
        (x >= pitch && hashes.At(x - pitch, y) == first) ||
        (y >= 3 * pitch && hashes.At(x, y - 3 * pitch) == first))
        return false;
    for (int column = 2; column <= 8; column += 2)
        if (hashes.At(x + column * pitch, y) != first)
            return false;
    return true;
}

// The middle of the values; of an even number, the lower of the two middle ones' mean.
int Median(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return (values[(values.size() - 1) / 2] + values[values.size() / 2]) / 2;
}

// The first pawn's point, from the pawns on the third, fifth and seventh files: there every
// pawn has the board's lines on all sides (the edge files lack some), so the patches that
// repeat on those three, differ from the empty points between them and from the other side's
// pawn three rows down (where the board looks the same) lie evenly around the pawn. rough: a
// patch somewhere on the first pawn.
std::optional<QPoint> CentreOfInnerPawn(const TPatchHashes& hashes, QPoint rough, int pitch) {
    std::vector<int> xs, ys;
    for (int y = std::max(rough.y() - pitch, 0);
         y <= rough.y() + pitch && y + 3 * pitch < hashes.Height(); ++y)
        for (int x = rough.x() + pitch; x <= rough.x() + 3 * pitch; ++x) {
            if (x + 5 * pitch >= hashes.Width())
                break;
            const std::uint64_t patch = hashes.At(x, y);
            if (hashes.At(x + 2 * pitch, y) == patch && hashes.At(x + 4 * pitch, y) == patch &&
                hashes.At(x + pitch, y) != patch && hashes.At(x - pitch, y) != patch &&
                hashes.At(x, y + 3 * pitch) != patch) {
                xs.push_back(x);
                ys.push_back(y);
            }
        }
    if (xs.empty())
        return std::nullopt;
    // The medians: a stray repeat nearby (where the palace's lines meet a file) moves them
    // little.
    return QPoint(Median(xs), Median(ys)) + QPoint(kPatch / 2 - 2 * pitch, kPatch / 2);
}

std::uint64_t Key(int x, int y) {
    return std::uint64_t(std::uint32_t(x)) << 32 | std::uint32_t(y);
}

// The middle of the patches that start both pawn rows at a pitch, as the first pawn's point;
// nullopt when no patch does.
std::optional<QPoint> FirstPawnAt(const TPatchHashes& hashes, int pitch) {
    const int width = hashes.Width() - 8 * pitch, height = hashes.Height() - pitch;
    if (width <= 0 || height <= 3 * pitch)
        return std::nullopt;
    std::unordered_set<std::uint64_t> starts;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (PawnRowAt(hashes, x, y, pitch))
                starts.insert(Key(x, y));
    // Black's pawns and red's stand three pitches apart; each row's pictures differ from the
    // other's, but both rows repeat.
    std::vector<QPoint> firsts;
    for (std::uint64_t key : starts) {
        const int x = int(key >> 32), y = int(std::uint32_t(key));
        if (starts.count(Key(x, y + 3 * pitch)) != 0)
            firsts.emplace_back(x, y);
    }
    if (firsts.empty())
        return std::nullopt;
    // Around the median, so that a stray repeat elsewhere does not stretch the pawn's patches.
    std::vector<int> xs, ys;
    for (QPoint point : firsts) {
        xs.push_back(point.x());
        ys.push_back(point.y());
    }
    const QPoint middle(Median(xs), Median(ys));
    const int reach = pitch / 2 + kPatch;
    QRect found;
    for (QPoint point : firsts)
        if (std::abs(point.x() - middle.x()) <= reach && std::abs(point.y() - middle.y()) <= reach)
            found |= QRect(point, QSize(1, 1));
    // One pawn's patches: a wider spread is something else that repeats.
    if (found.isEmpty() || found.width() > pitch + kPatch || found.height() > pitch + kPatch)
        return std::nullopt;
    return CentreOfInnerPawn(hashes, found.center(), pitch);
}

} // namespace

std::optional<TFoundBoard> FindStartBoard(ILinkScreen& screen, TLinkWindow window) {
    const std::optional<QRect> rect = screen.WindowRect(window);
    if (!rect)
        return std::nullopt;
    const std::optional<TLinkPixels> pixels =
        screen.Capture(window, QRect(QPoint(0, 0), rect->size()));
    if (!pixels || pixels->width < 8 * kLeastPitch || pixels->height < 9 * kLeastPitch)
        return std::nullopt;
    const TPatchHashes hashes(*pixels);
    for (int pitch = kLeastPitch; pitch <= kMostPitch; ++pitch) {
        const std::optional<QPoint> pawn = FirstPawnAt(hashes, pitch);
        if (!pawn)
            continue;
        const QPoint origin = *pawn - QPoint(0, 3 * pitch);
        // The guess is checked by calibrating on it: the board read back must be the start
        // position.
        TConnConfig config;
        config.mask_radius = std::max(pitch / 4, 4);
        if (CalibrateGrid(screen, window, origin, pitch, config))
            return TFoundBoard{origin, pitch};
    }
    return std::nullopt;
}
