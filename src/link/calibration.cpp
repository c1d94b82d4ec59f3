#include "link/calibration.h"

#include "link/fingerprint.h"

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

} // namespace

bool Calibrate(ILinkScreen& screen, TLinkWindow window, QPoint point, TConnConfig& config) {
    const std::optional<QRect> rect = screen.WindowRect(window);
    if (!rect || rect->width() < point.x() + kReach || rect->height() < point.y() + kReach)
        return false;
    // One strip from the reference square to the window's right edge holds every search square.
    const QRect strip(point.x() - kHalf, point.y() - kHalf, rect->width() - point.x() + 2 * kHalf,
                      2 * kHalf);
    QPoint origin;
    const std::optional<TLinkPixels> pixels = CaptureInWindow(screen, window, strip, origin);
    if (!pixels)
        return false;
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
        return false;

    TConnConfig measured = config;
    measured.square_width = found / 8 + 16;
    measured.x = point.x();
    measured.y = point.y();
    const QPoint form = PointInTopLevel(screen, window, point, *rect);
    measured.formx = form.x();
    measured.formy = form.y();
    const std::optional<TLinkPixels> board =
        CaptureInWindow(screen, window, SampleBounds(measured), origin);
    if (!board)
        return false;
    const TSquareCrcs crcs = SampleFingerprints(*board, origin, measured);
    for (size_t k = 0; k < 14; ++k)
        measured.signatures[k] = std::int64_t(crcs[size_t(kSignatureIndices[k])]);
    config = measured;
    return true;
}
