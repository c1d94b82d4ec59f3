#pragma once

#include "fake_ticks.h"
#include "link/conn_config.h"
#include "link/fingerprint.h"
#include "link/link_board.h"
#include "link/link_screen.h"

#include <QString>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

// A desktop with one outside game window: a top-level window holding a board window, two
// buttons and maybe a dialog. The board is painted from piece codes, each piece a pattern of
// its own that varies across the piece, so a sample identifies both the piece and its centre;
// red's pieces are red, black's dark.
// Records every mouse event sent to it.
class TFakeDesktop final : public ILinkScreen, public ILinkInput {
public:
    static constexpr TLinkWindow kMain = 0x100, kBoard = 0x101, kJoin = 0x102, kStart = 0x103,
                                 kPopup = 0x104, kOther = 0x200;

    struct TEvent {
        TLinkWindow Window;
        QPoint Point;
        bool Down;
        TClickWay Way;
        bool operator==(const TEvent&) const = default;
    };

    // Geometry: the top-level window on the screen, the board window inside it, the first
    // intersection and the pitch in the board window.
    QRect MainRect{100, 50, 720, 760};
    QPoint BoardOffset{20, 40};
    QSize BoardSize{640, 700};
    QPoint Origin{40, 30};
    int Pitch = 48;
    int PieceHalf = 20;

    QString MainTitle = QStringLiteral("象棋游戏 对局室");
    bool MainThere = true;
    bool JoinThere = true, JoinEnabled = true, StartThere = true, StartEnabled = true;
    TLinkWindow Popup = 0;
    std::vector<TLinkWindow> ClosedPopups;

    std::array<int, 90> Drawn{}; // codes as drawn, index from the top-left

    std::vector<TEvent> Events;
    int FailFromEvent = -1;                     // the event of this number (0 based) and later fail
    TClickRefusal Refuse = TClickRefusal::Free; // every press is refused so, and not recorded
    QPoint Cursor{5, 5};
    std::vector<QPoint> CursorMoves;
    int Captures = 0;
    QRect LastCapture;

    // Shows a FEN board field (red at the bottom) drawn as it is or turned around.
    void Show(const QString& board, bool redAtTop = false) {
        Drawn = Codes(board);
        if (redAtTop)
            std::reverse(Drawn.begin(), Drawn.end());
    }

    static std::array<int, 90> Codes(const QString& board) {
        static const QString letters = QStringLiteral("KABNRCPkabnrcp");
        std::array<int, 90> codes{};
        int index = 0;
        for (QChar ch : board) {
            if (ch == QLatin1Char('/') || ch == QLatin1Char(' '))
                continue;
            if (ch.isDigit())
                index += ch.digitValue();
            else
                codes[size_t(index++)] = int(letters.indexOf(ch)) + 1;
        }
        return codes;
    }

    QRect BoardRect() const { return QRect(MainRect.topLeft() + BoardOffset, BoardSize); }
    // The intersection's point in board window coordinates at a pitch.
    QPoint PointAt(int index, int pitch) const {
        return Origin + QPoint((index % 9) * pitch, (index / 9) * pitch);
    }

    std::uint32_t Paint(int x, int y) const {
        const int column = FloorDiv(x - Origin.x() + Pitch / 2, Pitch);
        const int row = FloorDiv(y - Origin.y() + Pitch / 2, Pitch);
        const int dx = x - Origin.x() - column * Pitch, dy = y - Origin.y() - row * Pitch;
        if (column >= 0 && column < 9 && row >= 0 && row < 10 && std::abs(dx) <= PieceHalf &&
            std::abs(dy) <= PieceHalf) {
            const int code = Drawn[size_t(row * 9 + column)];
            // Red's pieces in red ink, black's in dark: the colours tell the sides apart.
            const std::uint32_t red =
                code <= 7 ? 0xC0 + std::uint32_t(code) * 8 : std::uint32_t(code) * 4;
            if (code != 0)
                return red << 16 | std::uint32_t((dx + 32) * 2) << 8 | std::uint32_t((dy + 32) * 2);
        }
        return 0xD8B070u; // the board's wood
    }

    static int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

    // The scheme a careful calibration gives for this board.
    TConnConfig Scheme() const {
        TConnConfig config;
        config.proj_name = QStringLiteral("测试方案");
        config.title = QStringLiteral("无此窗口;对局室");
        config.x = Origin.x();
        config.y = Origin.y();
        config.formx = BoardOffset.x() + 10;
        config.formy = BoardOffset.y() + 10;
        config.mask_radius = 12;
        config.square_width = Pitch - 1;
        TFakeDesktop single = *this;
        single.Drawn.fill(0);
        for (int k = 1; k <= 14; ++k) {
            single.Drawn[0] = k;
            const QRect rect = SampleRect(config, 0);
            const auto pixels = single.Capture(kBoard, rect);
            config.signatures[size_t(k - 1)] = SquareFingerprint(*pixels, 0, 0, rect.width());
        }
        return config;
    }

    // --- ILinkScreen ---
    std::vector<TLinkWindow> TopLevelWindows() override {
        std::vector<TLinkWindow> windows{kOther};
        if (MainThere)
            windows.push_back(kMain);
        return windows;
    }
    QString Title(TLinkWindow window) override {
        if (window == kOther)
            return QStringLiteral("别的窗口 对局室");
        return window == kMain && MainThere ? MainTitle : QString();
    }
    std::optional<QRect> WindowRect(TLinkWindow window) override {
        if (window == kOther)
            return QRect(0, 0, 200, 100); // too small for a board
        if (!MainThere)
            return std::nullopt;
        switch (window) {
        case kMain:
            return MainRect;
        case kBoard:
            return BoardRect();
        case kJoin:
        case kStart:
            return QRect(MainRect.topLeft() + QPoint(window == kJoin ? 10 : 90, 5), QSize(61, 25));
        default:
            return std::nullopt;
        }
    }
    TLinkWindow WindowAt(QPoint screenPoint) override {
        if (!MainThere)
            return 0;
        if (BoardRect().contains(screenPoint))
            return kBoard;
        return MainRect.contains(screenPoint) ? kMain : 0;
    }
    TLinkWindow TopLevelOf(TLinkWindow window) override {
        return MainThere && (window & 0xF00) == 0x100 ? kMain : 0;
    }
    TLinkWindow FindDescendant(TLinkWindow top, const QString& title) override {
        if (top != kMain || !MainThere)
            return 0;
        if (title == QStringLiteral("加入") && JoinThere)
            return kJoin;
        return title == QStringLiteral("开始") && StartThere ? kStart : 0;
    }
    bool IsEnabled(TLinkWindow window) override {
        return window == kJoin ? JoinEnabled : window == kStart ? StartEnabled : true;
    }
    TLinkWindow ActivePopup(TLinkWindow) override { return Popup; }
    void ClosePopup(TLinkWindow popup) override { ClosedPopups.push_back(popup); }
    std::optional<TLinkPixels> Capture(TLinkWindow window, const QRect& rect) override {
        if (window != kBoard || !MainThere)
            return std::nullopt;
        ++Captures;
        LastCapture = rect;
        TLinkPixels pixels;
        pixels.width = rect.width();
        pixels.height = rect.height();
        pixels.rgb.resize(size_t(rect.width()) * size_t(rect.height()));
        for (int y = 0; y < rect.height(); ++y)
            for (int x = 0; x < rect.width(); ++x) {
                const int wx = rect.x() + x, wy = rect.y() + y;
                const bool inside =
                    wx >= 0 && wy >= 0 && wx < BoardSize.width() && wy < BoardSize.height();
                pixels.rgb[size_t(y) * size_t(rect.width()) + size_t(x)] =
                    inside ? Paint(wx, wy) : 0u;
            }
        return pixels;
    }

    // --- ILinkInput ---
    TClickRefusal Refusal(TLinkWindow, QPoint, TClickWay) override {
        return MainThere ? Refuse : TClickRefusal::Gone;
    }
    bool Button(TLinkWindow window, QPoint point, bool down, TClickWay way) override {
        if (down && Refuse != TClickRefusal::Free)
            return false;
        Events.push_back({window, point, down, way});
        return FailFromEvent < 0 || int(Events.size()) <= FailFromEvent;
    }
    QPoint CursorPosition() override { return Cursor; }
    void MoveCursor(QPoint screenPoint) override {
        Cursor = screenPoint;
        CursorMoves.push_back(screenPoint);
    }
};

// The fake desktop seen through another screen: every question is passed on, and a test or
// benchmark overrides only what its screen does differently.
class TForwardingScreen : public ILinkScreen {
public:
    explicit TForwardingScreen(TFakeDesktop& desktop) : FDesktop(desktop) {}

    std::vector<TLinkWindow> TopLevelWindows() override { return FDesktop.TopLevelWindows(); }
    QString Title(TLinkWindow window) override { return FDesktop.Title(window); }
    std::optional<QRect> WindowRect(TLinkWindow window) override {
        return FDesktop.WindowRect(window);
    }
    TLinkWindow WindowAt(QPoint point) override { return FDesktop.WindowAt(point); }
    TLinkWindow TopLevelOf(TLinkWindow window) override { return FDesktop.TopLevelOf(window); }
    TLinkWindow FindDescendant(TLinkWindow top, const QString& title) override {
        return FDesktop.FindDescendant(top, title);
    }
    bool IsEnabled(TLinkWindow window) override { return FDesktop.IsEnabled(window); }
    TLinkWindow ActivePopup(TLinkWindow top) override { return FDesktop.ActivePopup(top); }
    void ClosePopup(TLinkWindow popup) override { FDesktop.ClosePopup(popup); }
    std::optional<TLinkPixels> Capture(TLinkWindow window, const QRect& rect) override {
        return FDesktop.Capture(window, rect);
    }

protected:
    TFakeDesktop& FDesktop;
};
