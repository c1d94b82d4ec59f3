/*
 * Implements the screen side of the link on X. It lists the top-level client windows, reads titles
 * and geometry, finds windows at a point or below a top-level window, finds transient popups and
 * asks them to close, and captures pixels. Each call first takes the display from TX11Display and
 * answers none when it is absent. Requests that may meet a vanished window run under a
 * TX11ErrorTrap. Capture uses the shared-memory reader when FUseShared is set and falls back to
 * XGetImage, and CopyImage turns either image into 0x00RRGGBB.
 */
#include "link/x11_screen.h"

#include "link/x11_display.h"
#include "link/x11_shm_image.h"
#include "link/x11_tree.h"

#include <QCoreApplication>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <bit>
#include <cstring>

namespace {

// Item i of a 32-bit property (Xlib hands the items over as longs).
unsigned long LongAt(const QByteArray& bytes, qsizetype i) {
    unsigned long value = 0;
    // Xlib returns format-32 items as longs, so each item takes sizeof(long) bytes, which is 8 on
    // a 64-bit build.
    std::memcpy(&value, bytes.constData() + i * qsizetype(sizeof(long)), sizeof(long));
    return value;
}

std::vector<unsigned long> WindowList(const QByteArray& bytes) {
    std::vector<unsigned long> list;
    // Trailing bytes that do not make up a whole item are dropped.
    for (qsizetype i = 0; i < bytes.size() / qsizetype(sizeof(long)); ++i)
        list.push_back(LongAt(bytes, i));
    return list;
}

// The first window below window (depth first) that the window manager manages, or 0.
unsigned long ClientBelow(Display* display, unsigned long window) {
    // The search descends into each child before moving on to its later siblings and returns the
    // first managed window it meets.
    for (unsigned long child : x11tree::Children(display, window)) {
        if (x11tree::IsClient(display, child))
            return child;
        if (unsigned long found = ClientBelow(display, child))
            return found;
    }
    return 0;
}

// One colour channel of a pixel scaled to 8 bits.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    // shift and bits locate the channel inside the pixel, and a channel that is not 8 bits wide is
    // scaled so that its maximum becomes 255. For example, a 565 red mask of 0xF800 gives shift 11
    // and bits 5, so 31 maps to 255 and 16 to 131.
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long top = (1ul << bits) - 1;
    return std::uint32_t(bits == 8 ? value : value * 255 / top);
}

// Copies an image read from the server into pixels at (left, top), as 0x00RRGGBB.
void CopyImage(XImage* image, TLinkPixels& pixels, int left, int top) {
    const bool plain =
        image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
        image->blue_mask == 0xFF &&
        image->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
    for (int y = 0; y < image->height; ++y) {
        // Capture passes an image that lies inside rect, so these writes stay within pixels.
        std::uint32_t* out = pixels.rgb.data() + std::size_t(top + y) * pixels.width + left;
        if (plain) {
            const char* row = image->data + std::size_t(y) * image->bytes_per_line;
            std::memcpy(out, row, std::size_t(image->width) * 4);
            for (int x = 0; x < image->width; ++x)
                out[x] &= 0xFFFFFF;
            continue;
        }
        for (int x = 0; x < image->width; ++x) {
            // Any other depth, mask layout or byte order is converted pixel by pixel through the
            // masks.
            const unsigned long pixel = XGetPixel(image, x, y);
            out[x] = Channel(pixel, image->red_mask) << 16 |
                     Channel(pixel, image->green_mask) << 8 | Channel(pixel, image->blue_mask);
        }
    }
}

} // namespace

TX11Screen::TX11Screen(TX11Display& display)
    : FDisplay(display), FShared(std::make_unique<TX11ShmImage>()) {}

TX11Screen::~TX11Screen() = default;

void TX11Screen::UseForeignSegmentIds() {
    FShared->UseForeignSegmentIds();
}

QString TX11Screen::Unavailable() {
    if (FDisplay.Get() != nullptr)
        return {};
    return QCoreApplication::translate("TX11Screen", "连线需要 X11 显示 (或 XWayland), 但连不上.");
}

std::vector<TLinkWindow> TX11Screen::TopLevelWindows() {
    Display* display = FDisplay.Get();
    if (display == nullptr)
        return {};
    const Window root = DefaultRootWindow(display);
    // The stacking list runs from bottom to top, which is the order FindLinkWindow expects.
    // _NET_CLIENT_LIST is used only when the stacking list is empty.
    std::vector<unsigned long> clients =
        WindowList(x11tree::Property(display, root, "_NET_CLIENT_LIST_STACKING", XA_WINDOW));
    if (clients.empty())
        clients = WindowList(x11tree::Property(display, root, "_NET_CLIENT_LIST", XA_WINDOW));
    std::vector<TLinkWindow> windows;
    if (!clients.empty()) {
        for (unsigned long window : clients) {
            // Clients that are not viewable are left out.
            if (x11tree::Viewable(display, window))
                windows.push_back(window);
        }
        return windows;
    }
    // No window manager that lists its clients: the root's mapped children, or the clients in
    // the frames of a manager that does not say so.
    for (unsigned long child : x11tree::Children(display, root)) {
        if (!x11tree::Viewable(display, child))
            continue;
        // A child that is itself managed is listed as it is. Otherwise the first managed window
        // below it stands for it.
        if (x11tree::IsClient(display, child)) {
            windows.push_back(child);
        } else if (unsigned long client = ClientBelow(display, child)) {
            windows.push_back(client);
        } else {
            // The trap covers a child that was destroyed after Children listed it. A child with no
            // client below it is listed only when it is not override-redirect, which leaves out
            // windows such as menus and tooltips.
            TX11ErrorTrap trap(display);
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, child, &attributes) != 0 && !trap.Failed() &&
                !attributes.override_redirect)
                windows.push_back(child);
        }
    }
    return windows;
}

QString TX11Screen::Title(TLinkWindow window) {
    Display* display = FDisplay.Get();
    if (display == nullptr || window == 0)
        return {};
    return x11tree::Title(display, window);
}

std::optional<QRect> TX11Screen::WindowRect(TLinkWindow window) {
    Display* display = FDisplay.Get();
    if (display == nullptr || window == 0)
        return std::nullopt;
    TX11ErrorTrap trap(display);
    XWindowAttributes attributes{};
    const bool ok = XGetWindowAttributes(display, window, &attributes) != 0;
    int x = 0, y = 0;
    // The origin is the window's position on the screen, the same way Capture uses it, so the
    // rectangle is in screen coordinates.
    if (trap.Failed() || !ok || !x11tree::Origin(display, window, x, y))
        return std::nullopt;
    return QRect(x, y, attributes.width, attributes.height);
}

TLinkWindow TX11Screen::WindowAt(QPoint screenPoint) {
    Display* display = FDisplay.Get();
    if (display == nullptr)
        return 0;
    const Window root = DefaultRootWindow(display);
    TX11ErrorTrap trap(display);
    const unsigned long window = x11tree::DeepestAt(display, screenPoint);
    // The root means that no window lies at the point, and it is reported as 0.
    if (trap.Failed() || window == root)
        return 0;
    return window;
}

TLinkWindow TX11Screen::TopLevelOf(TLinkWindow window) {
    Display* display = FDisplay.Get();
    if (display == nullptr || window == 0)
        return 0;
    const Window root = DefaultRootWindow(display);
    // Climbs until it meets a managed client, or a child of the root below which a client is then
    // searched for.
    for (unsigned long current = window; current != 0 && current != root;) {
        if (x11tree::IsClient(display, current))
            return current;
        const unsigned long parent = x11tree::Parent(display, current);
        if (parent == root) {
            // A frame of the window manager, or a top-level window with no manager at all.
            const unsigned long client = ClientBelow(display, current);
            // When a root child has no client below it, the root child itself is taken as the
            // top-level window.
            return client != 0 ? client : current;
        }
        current = parent;
    }
    return 0;
}

TLinkWindow TX11Screen::FindDescendant(TLinkWindow top, const QString& title) {
    Display* display = FDisplay.Get();
    if (display == nullptr || top == 0)
        return 0;
    // Depth first, the topmost child first, as a desktop enumerates child windows.
    const std::vector<unsigned long> children = x11tree::Children(display, top);
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // The title must match exactly, and the first match in this order wins.
        if (x11tree::Title(display, *child) == title)
            return *child;
        if (TLinkWindow found = FindDescendant(*child, title))
            return found;
    }
    return 0;
}

bool TX11Screen::IsEnabled(TLinkWindow window) {
    Display* display = FDisplay.Get();
    // Here, enabled means no more than viewable.
    return display != nullptr && window != 0 && x11tree::Viewable(display, window);
}

TLinkWindow TX11Screen::ActivePopup(TLinkWindow top) {
    Display* display = FDisplay.Get();
    if (display == nullptr || top == 0)
        return 0;
    // The search starts at the top of the stacking order, so the uppermost transient of top wins.
    const std::vector<TLinkWindow> windows = TopLevelWindows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (*window == top)
            continue;
        TX11ErrorTrap trap(display);
        Window owner = None;
        // A window counts as a popup of top when its WM_TRANSIENT_FOR hint names top.
        const bool transient = XGetTransientForHint(display, *window, &owner) != 0;
        if (!trap.Failed() && transient && owner == top)
            return *window;
    }
    return 0;
}

void TX11Screen::ClosePopup(TLinkWindow popup) {
    Display* display = FDisplay.Get();
    if (display == nullptr || popup == 0)
        return;
    TX11ErrorTrap trap(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = popup;
    // A WM_DELETE_WINDOW message asks the popup's program to close the popup as its close button
    // would. A program that does not follow that protocol ignores it.
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask, the message goes only to the client that created the popup.
    XSendEvent(display, popup, False, NoEventMask, &event);
    trap.Failed(); // a dialog that closed meanwhile needs nothing more
}

std::optional<TLinkPixels> TX11Screen::Capture(TLinkWindow window, const QRect& rect) {
    Display* display = FDisplay.Get();
    if (display == nullptr || window == 0)
        return std::nullopt;
    TX11ErrorTrap trap(display);
    XWindowAttributes attributes{};
    const bool ok = XGetWindowAttributes(display, window, &attributes) != 0;
    int originX = 0, originY = 0;
    if (trap.Failed() || !ok || !x11tree::Origin(display, window, originX, originY))
        return std::nullopt;

    TLinkPixels pixels;
    // A negative size becomes 0, which gives an empty capture.
    pixels.width = std::max(rect.width(), 0);
    pixels.height = std::max(rect.height(), 0);
    // The pixels start out black, so parts outside the window or off the screen read as 0.
    pixels.rgb.assign(std::size_t(pixels.width) * pixels.height, 0);
    if (attributes.map_state != IsViewable)
        return pixels; // iconified or hidden: nothing on screen to read

    // Only what lies inside the window and on the screen can be read; the rest stays black.
    const QRect screen(-originX, -originY, DisplayWidth(display, DefaultScreen(display)),
                       DisplayHeight(display, DefaultScreen(display)));
    // For example, rect (-10, 0, 50, 50) in a window 200 wide at the screen's top-left corner
    // keeps (0, 0, 40, 50), which is copied to column 10 of pixels.
    const QRect visible = rect & QRect(0, 0, attributes.width, attributes.height) & screen;
    if (visible.isEmpty())
        return pixels;
    // A null result from the shared reader falls through to XGetImage.
    if (XImage* shared = FUseShared ? FShared->Read(display, window, visible, attributes.depth,
                                                    attributes.visual)
                                    : nullptr) {
        CopyImage(shared, pixels, visible.x() - rect.x(), visible.y() - rect.y());
        return pixels;
    }
    // A trap of its own: a refused shared-memory attach or read above is no error of this
    // request, and traps keep only the last error.
    TX11ErrorTrap plainTrap(display);
    XImage* image = XGetImage(display, window, visible.x(), visible.y(), unsigned(visible.width()),
                              unsigned(visible.height()), AllPlanes, ZPixmap);
    // The image is copied only when no error came with it.
    const bool failed = plainTrap.Failed();
    if (image != nullptr) {
        if (!failed)
            CopyImage(image, pixels, visible.x() - rect.x(), visible.y() - rect.y());
        XDestroyImage(image);
    }
    // XGetImage raises BadMatch for a region it cannot read even though the window exists, and
    // that case keeps the black capture. Any other error returns none.
    if (failed && plainTrap.ErrorCode() != BadMatch)
        return std::nullopt; // the window went away under the request
    return pixels;
}
