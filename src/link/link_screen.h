#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// A window of the outside program (an X11 window id); 0 is none.
using TLinkWindow = unsigned long;

// Pixels read from a window, row by row from the top, each 0x00RRGGBB. Plain data, so that the
// link's logic needs no GUI library.
struct TLinkPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;

    std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// What the board link reads of the desktop. The X11 implementation talks to the server; tests
// give a fake desktop. A window that has gone answers with nullopt, empty or 0, never raises.
class ILinkScreen {
public:
    virtual ~ILinkScreen() = default;
    // Why no outside window can be reached on this desktop at all; empty when they can.
    virtual QString Unavailable() { return {}; }
    // Visible top-level windows (the clients, not the window manager's frames), in stacking
    // order from the bottom (as far as the desktop tells it).
    virtual std::vector<TLinkWindow> TopLevelWindows() = 0;
    // The title as the desktop shows it (_NET_WM_NAME, else WM_NAME), or empty.
    virtual QString Title(TLinkWindow window) = 0;
    // The window's bounds in screen coordinates; nullopt when it is gone.
    virtual std::optional<QRect> WindowRect(TLinkWindow window) = 0;
    // The deepest viewable window under a screen point, or 0.
    virtual TLinkWindow WindowAt(QPoint screenPoint) = 0;
    // The top-level window (client) that holds window, or 0.
    virtual TLinkWindow TopLevelOf(TLinkWindow window) = 0;
    // The first descendant whose title equals title exactly, or 0.
    virtual TLinkWindow FindDescendant(TLinkWindow top, const QString& title) = 0;
    // A child window acting as a button is enabled while it is viewable.
    virtual bool IsEnabled(TLinkWindow window) = 0;
    // The outside program's dialog in front of top (a transient window of it), or 0.
    virtual TLinkWindow ActivePopup(TLinkWindow top) = 0;
    // Asks a dialog to close (the cancel command, then the close message).
    virtual void ClosePopup(TLinkWindow popup) = 0;
    // Pixels of rect, given in window's own coordinates. Parts that lie off the screen read as
    // black. nullopt when the window is gone.
    virtual std::optional<TLinkPixels> Capture(TLinkWindow window, const QRect& rect) = 0;
};

// How a mouse button event reaches the outside window.
enum class TClickWay {
    Sent,   // delivered and waited for ("YT")
    Posted, // queued to the window without waiting ("QQ", the arena's buttons)
    Cursor, // the real pointer moved there and pressed ("BF")
};

// Why a click cannot reach the outside window now.
enum class TClickRefusal {
    Free,    // nothing stands in the way
    Gone,    // the window is gone or cannot be reached
    Outside, // the point lies outside the window
    Hidden,  // the window is minimised or unmapped
    Covered, // another window lies over the point (the real pointer would press that one)
};

// Synthetic mouse input. Points are in the target window's own coordinates.
class ILinkInput {
public:
    virtual ~ILinkInput() = default;
    // Whether a click the given way at point would reach window now.
    virtual TClickRefusal Refusal(TLinkWindow window, QPoint point, TClickWay way) = 0;
    // One left-button event; false when it could not be delivered (the window is gone, the
    // point lies outside it or is covered, or a sent event timed out). A release is sent
    // whatever lies over the point then: the press it ends went to window.
    virtual bool Button(TLinkWindow window, QPoint point, bool down, TClickWay way) = 0;
    // The pointer's position on the screen, to put it back after a "BF" move.
    virtual QPoint CursorPosition() = 0;
    virtual void MoveCursor(QPoint screenPoint) = 0;
};
