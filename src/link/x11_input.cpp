/*
 * Implements TX11Input on a shared TX11Display. Check is the common gate: it confirms that the
 * window still exists, that the point lies inside it and that it is mapped. For the pointer ways
 * it also checks that the deepest window at the point belongs to the window, and it yields the
 * screen point. Button checks a posted click and sends it as a synthetic button event, and passes
 * presses and releases of the other ways to Press and Release, which use XTest. FLastRelease links
 * Release with Press and MoveCursor, which both wait about 20 ms after it.
 */
#include "link/x11_input.h"

#include "link/x11_display.h"
#include "link/x11_tree.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <thread>

namespace {

constexpr auto kReleaseSettle = std::chrono::milliseconds(20);

// Whether inner is window itself or lies inside it.
bool IsWithin(Display* display, unsigned long inner, unsigned long window) {
    const Window root = DefaultRootWindow(display);
    // Walks up through the parents until it reaches the root or 0. The root itself never counts as
    // lying inside window.
    for (unsigned long current = inner; current != 0 && current != root;
         current = x11tree::Parent(display, current)) {
        if (current == window)
            return true;
    }
    return false;
}

} // namespace

TX11Input::TX11Input(TX11Display& display) : FDisplay(display) {}

bool TX11Input::HasXTest() {
    Display* display = FDisplay.Get();
    // The extension is queried only once, and the answer is kept in FXTest.
    if (FXTest < 0) {
        int event = 0, error = 0, major = 0, minor = 0;
        FXTest = XTestQueryExtension(display, &event, &error, &major, &minor) ? 1 : 0;
    }
    return FXTest == 1;
}

TClickRefusal TX11Input::Refusal(TLinkWindow window, QPoint point, TClickWay way) {
    QPoint screenPoint;
    return Check(window, point, way, screenPoint);
}

TClickRefusal TX11Input::Check(TLinkWindow window, QPoint point, TClickWay way,
                               QPoint& screenPoint) {
    Display* display = FDisplay.Get();
    // Posted clicks do not need XTest, but both pointer ways do. Without XTest they are refused as
    // Gone, just like a missing window.
    if (display == nullptr || window == 0 || (way != TClickWay::Posted && !HasXTest()))
        return TClickRefusal::Gone;
    TX11ErrorTrap trap(display);
    XWindowAttributes attributes{};
    const bool ok = XGetWindowAttributes(display, window, &attributes) != 0;
    int originX = 0, originY = 0;
    // Failed() waits for the server, so a window destroyed before the attributes request shows up
    // here rather than as a later error.
    if (trap.Failed() || !ok || !x11tree::Origin(display, window, originX, originY))
        return TClickRefusal::Gone;
    // A point off the window (a damaged scheme) would click whatever lies there.
    if (point.x() < 0 || point.y() < 0 || point.x() >= attributes.width ||
        point.y() >= attributes.height)
        return TClickRefusal::Outside;
    if (attributes.map_state != IsViewable)
        return TClickRefusal::Hidden;
    // For example, a window origin of (100, 50) and a point of (10, 20) give the screen point
    // (110, 70).
    screenPoint = QPoint(originX + point.x(), originY + point.y());
    // The real pointer presses whatever is on top there.
    if (way != TClickWay::Posted &&
        (!IsWithin(display, x11tree::DeepestAt(display, screenPoint), window) || trap.Failed()))
        return TClickRefusal::Covered;
    return TClickRefusal::Free;
}

bool TX11Input::Button(TLinkWindow window, QPoint point, bool down, TClickWay way) {
    if (FDisplay.Get() == nullptr || window == 0)
        return false;
    // For the pointer ways the check runs inside Press, under the server grab. Sent waits for the
    // server's answer, while the other way only flushes.
    if (way != TClickWay::Posted)
        return down ? Press(window, point, way == TClickWay::Sent)
                    : Release(way == TClickWay::Sent);
    QPoint screenPoint;
    if (Check(window, point, way, screenPoint) != TClickRefusal::Free)
        return false;
    return Post(window, point, screenPoint, down);
}

bool TX11Input::Post(TLinkWindow window, QPoint point, QPoint screenPoint, bool down) {
    Display* display = FDisplay.Get();
    TX11ErrorTrap trap(display);
    XEvent event{};
    XButtonEvent& button = event.xbutton;
    button.type = down ? ButtonPress : ButtonRelease;
    button.display = display;
    button.window = window;
    button.root = DefaultRootWindow(display);
    button.subwindow = None;
    button.time = CurrentTime;
    button.x = point.x();
    button.y = point.y();
    button.x_root = screenPoint.x();
    button.y_root = screenPoint.y();
    // Before a press no button is down, and before a release Button1 was down.
    button.state = down ? 0 : Button1Mask; // the state before the event
    button.button = Button1;
    button.same_screen = True;
    // With propagate set to True, the event travels up to an ancestor that selects button events
    // when the window itself does not select them.
    XSendEvent(display, window, True, down ? ButtonPressMask : ButtonReleaseMask, &event);
    XFlush(display);
    return !trap.Failed();
}

bool TX11Input::Press(TLinkWindow window, QPoint point, bool wait) {
    Display* display = FDisplay.Get();
    const auto settled = FLastRelease + kReleaseSettle;
    if (std::chrono::steady_clock::now() < settled)
        std::this_thread::sleep_until(settled);
    // With the server grabbed no other client can map, raise or move a window between the
    // covered-point test and the press; only the user's own mouse still moves the pointer.
    XGrabServer(display);
    QPoint screenPoint;
    // Any way that reaches Press is a pointer way, so the covered-point test is always asked for
    // here.
    const bool free = Check(window, point, TClickWay::Sent, screenPoint) == TClickRefusal::Free;
    // The trap is set after Check, so only errors from the fake events count.
    TX11ErrorTrap trap(display);
    if (free) {
        XTestFakeMotionEvent(display, DefaultScreen(display), screenPoint.x(), screenPoint.y(),
                             CurrentTime);
        XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    }
    // The ungrab is queued before the wait, so the server is not held grabbed while this client
    // blocks.
    XUngrabServer(display);
    if (wait)
        XSync(display, False);
    else
        XFlush(display);
    if (free && trap.Failed()) {
        // The press may have gone out all the same: the button is never left down.
        Release(wait);
        return false;
    }
    // False, with nothing sent, when Check refused the point.
    return free;
}

bool TX11Input::Release(bool wait) {
    Display* display = FDisplay.Get();
    if (!HasXTest())
        return false;
    TX11ErrorTrap trap(display);
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    if (wait)
        XSync(display, False);
    else
        XFlush(display);
    // This is stamped even when the request failed, so the next press or cursor move still waits.
    FLastRelease = std::chrono::steady_clock::now();
    return !trap.Failed();
}

QPoint TX11Input::CursorPosition() {
    Display* display = FDisplay.Get();
    if (display == nullptr)
        return {};
    Window root = None, child = None;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    // Only the root coordinates are used; the other outputs are ignored.
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y,
                  &mask);
    return {rootX, rootY};
}

void TX11Input::MoveCursor(QPoint screenPoint) {
    Display* display = FDisplay.Get();
    if (display == nullptr)
        return;
    const auto settled = FLastRelease + kReleaseSettle;
    if (std::chrono::steady_clock::now() < settled)
        std::this_thread::sleep_until(settled);
    // With no source window, the pointer is moved to the absolute position on the root.
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, screenPoint.x(),
                 screenPoint.y());
    XFlush(display);
}
