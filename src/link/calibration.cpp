#include "link/calibration.h"

#include "link/fingerprint.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace {

constexpr int kReach = 128; // the other rook lies at least this far to the right
constexpr int kHalf = 8;    // reference samples are 16 x 16 around their point

// Start-position indices of the pieces rk ... bp, rows counted from the top.
constexpr int kSignatureIndices[14] = {85, 84, 83, 82, 81, 64, 54, 4, 3, 2, 1, 0, 19, 27};

// Where window's point lies in the top-level window that holds it.
QPoint PointInTopLevel(ILinkScreen& screen, TLinkWindow window, QPoint point, QRect windowRect) {
    const TLinkWindow top = screen.TopLevelOf(window);
    const std::optional<QRect> topRect = top ? screen.WindowRect(top) : std::nullopt;
    if (!topRect)
        return point;
    return windowRect.topLeft() + point - topRect->topLeft();
}

// How red a sample square looks: the sum over its pixels of how far red stands above green
// and blue. The board and the pieces' faces add the same to both rooks; the ink tells them
// apart.
qint64 Redness(const TLinkPixels& pixels, const QRect& square) {
    qint64 sum = 0;
    for (int y = std::max(square.top(), 0); y <= std::min(square.bottom(), pixels.height - 1); ++y)
        for (int x = std::max(square.left(), 0); x <= std::min(square.right(), pixels.width - 1);
             ++x) {
            const std::uint32_t rgb = pixels.At(x, y);
            const int red = int(rgb >> 16 & 0xFF), green = int(rgb >> 8 & 0xFF),
                      blue = int(rgb & 0xFF);
            sum += std::max(red - std::max(green, blue), 0);
        }
    return sum;
}

// The start position as the link's codes, red at the bottom.
TLinkCodes StartCodes() {
    static const char kRows[] = "rnbakabnr.........-c-----c-p-p-p-p-p..................P-P-P-P-P"
                                "-C-----C-.........RNBAKABNR";
    static const char kLetters[] = "KABNRCPkabnrcp";
    TLinkCodes codes{};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const char* letter = std::strchr(kLetters, kRows[i]);
        codes[i] = letter != nullptr && *letter != 0 ? int(letter - kLetters) + 1 : 0;
    }
    return codes;
}

void Say(QString* why, const char* text) {
    if (why != nullptr)
        *why = QCoreApplication::translate("Calibrate", text);
}

const char* const kNoBoard = QT_TRANSLATE_NOOP(
    "Calibrate", "在这一点上没找到开局的棋盘: 请把这一点放在左上角的车上, 棋盘要摆着开局.");
const char* const kNoColours =
    QT_TRANSLATE_NOOP("Calibrate", "看不出哪一方是红方: 两边的车颜色差不多, 没有保存方案.");

} // namespace

std::optional<int> MeasurePitch(ILinkScreen& screen, TLinkWindow window, QPoint point) {
    const std::optional<QRect> rect = screen.WindowRect(window);
    if (!rect || rect->width() < point.x() + kReach || rect->height() < point.y() + kReach)
        return std::nullopt;
    // One strip from the reference square to the window's right edge holds every search square.
    const QRect strip(point.x() - kHalf, point.y() - kHalf, rect->width() - point.x() + 2 * kHalf,
                      2 * kHalf);
    QPoint origin;
    const std::optional<TLinkPixels> pixels = CaptureInWindow(screen, window, strip, origin);
    if (!pixels)
        return std::nullopt;
    const QPoint reference0 = strip.topLeft() - origin;
    const std::uint32_t reference =
        SquareFingerprint(*pixels, reference0.x(), reference0.y(), 2 * kHalf);
    int found = -1;
    for (int d = 0; point.x() + d + kReach < rect->width(); ++d)
        if (SquareFingerprint(*pixels, reference0.x() + d + kReach + kHalf, reference0.y(),
                              2 * kHalf) == reference) {
            found = d;
            break;
        }
    if (found < 0)
        return std::nullopt;
    return found / 8 + 17;
}

bool Calibrate(ILinkScreen& screen, TLinkWindow window, QPoint point, TConnConfig& config,
               QString* why) {
    const std::optional<int> pitch = MeasurePitch(screen, window, point);
    if (!pitch) {
        Say(why, kNoBoard);
        return false;
    }
    return CalibrateGrid(screen, window, point, *pitch, config, why);
}

bool CalibrateGrid(ILinkScreen& screen, TLinkWindow window, QPoint point, int pitch,
                   TConnConfig& config, QString* why) {
    Say(why, kNoBoard);
    const std::optional<QRect> rect = screen.WindowRect(window);
    if (!rect || pitch < 2)
        return false;
    TConnConfig measured = config;
    measured.square_width = pitch - 1;
    measured.x = point.x();
    measured.y = point.y();
    const QPoint form = PointInTopLevel(screen, window, point, *rect);
    measured.formx = form.x();
    measured.formy = form.y();
    QPoint origin;
    const std::optional<TLinkPixels> board =
        CaptureInWindow(screen, window, SampleBounds(measured), origin);
    if (!board)
        return false;
    // The rooks in the top-left and the bottom-left corner: the redder one is red's. A board
    // with red at the top calibrated as if red stood at the bottom would swap every piece's
    // colour, and the link would follow a mirrored game. The squares take most of a piece,
    // whatever the scheme's sample size, as far as both lie in the window.
    const int half = std::min({pitch / 3, point.x(), point.y(), rect->width() - 1 - point.x(),
                               rect->height() - 1 - point.y() - 9 * pitch});
    if (half < 2)
        return false; // the board's corners lie off the window
    const QRect topRook(point.x() - half, point.y() - half, 2 * half + 1, 2 * half + 1);
    const QRect bottomRook = topRook.translated(0, 9 * pitch);
    QPoint columnOrigin;
    const std::optional<TLinkPixels> column =
        CaptureInWindow(screen, window, topRook.united(bottomRook), columnOrigin);
    if (!column)
        return false;
    const qint64 top = Redness(*column, topRook.translated(-columnOrigin));
    const qint64 bottom = Redness(*column, bottomRook.translated(-columnOrigin));
    const qint64 area = qint64(topRook.width()) * topRook.height();
    const qint64 least = std::min(top, bottom), most = std::max(top, bottom);
    if (most - least < 4 * area || 2 * most < 3 * least) {
        Say(why, kNoColours);
        return false;
    }
    const bool redAtTop = top > bottom;
    const TSquareCrcs crcs = SampleFingerprints(*board, origin, measured);
    for (size_t k = 0; k < 14; ++k) {
        const int index = kSignatureIndices[k];
        measured.signatures[k] = std::int64_t(crcs[size_t(redAtTop ? 89 - index : index)]);
    }
    // Read back with the new scheme, the board must be the start position: a grid that missed
    // the intersections (a pitch measured on a false repeat, a point off the rook) reads other
    // pieces, or none, elsewhere.
    TLinkCodes expected = StartCodes();
    if (redAtTop)
        std::reverse(expected.begin(), expected.end());
    if (CodesOf(PieceCrcTable(measured), crcs) != expected)
        return false;
    config = measured;
    if (why != nullptr)
        why->clear();
    return true;
}
