#include "link/x11_tree.h"

#include "link/x11_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace x11tree {

QByteArray Property(Display* display, unsigned long window, const char* name, unsigned long type) {
    TX11ErrorTrap trap(display);
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    const int status = XGetWindowProperty(display, window, atom, 0, 1 << 16, False, type,
                                          &actualType, &format, &count, &remaining, &data);
    QByteArray bytes;
    if (status == Success && data != nullptr && actualType != None) {
        const int itemSize = format == 32 ? int(sizeof(long)) : format / 8;
        bytes = QByteArray(reinterpret_cast<const char*>(data), int(count) * itemSize);
    }
    if (data != nullptr)
        XFree(data);
    if (trap.Failed())
        return {};
    return bytes;
}

QString Title(Display* display, unsigned long window) {
    const QByteArray utf8 =
        Property(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False));
    if (!utf8.isEmpty())
        return QString::fromUtf8(utf8);
    TX11ErrorTrap trap(display);
    XTextProperty text{};
    QString title;
    if (XGetWMName(display, window, &text) != 0 && text.value != nullptr) {
        const QByteArray bytes(reinterpret_cast<const char*>(text.value), int(text.nitems));
        if (text.encoding == XA_STRING)
            title = QString::fromLatin1(bytes);
        else
            title = QString::fromUtf8(bytes); // UTF8_STRING, and the ASCII part of the rest
        XFree(text.value);
    }
    if (trap.Failed())
        return {};
    return title;
}

std::vector<unsigned long> Children(Display* display, unsigned long window) {
    TX11ErrorTrap trap(display);
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<unsigned long> list;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 && children != nullptr)
        list.assign(children, children + count);
    if (children != nullptr)
        XFree(children);
    if (trap.Failed())
        return {};
    return list;
}

unsigned long Parent(Display* display, unsigned long window) {
    TX11ErrorTrap trap(display);
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    const bool ok = XQueryTree(display, window, &root, &parent, &children, &count) != 0;
    if (children != nullptr)
        XFree(children);
    if (trap.Failed() || !ok)
        return 0;
    return parent;
}

bool IsClient(Display* display, unsigned long window) {
    return !Property(display, window, "WM_STATE", AnyPropertyType).isEmpty();
}

bool Viewable(Display* display, unsigned long window) {
    TX11ErrorTrap trap(display);
    XWindowAttributes attributes{};
    const bool ok = XGetWindowAttributes(display, window, &attributes) != 0;
    return !trap.Failed() && ok && attributes.map_state == IsViewable;
}

bool Origin(Display* display, unsigned long window, int& x, int& y) {
    TX11ErrorTrap trap(display);
    Window child = None;
    const bool ok = XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y,
                                          &child) != 0;
    return !trap.Failed() && ok;
}

unsigned long DeepestAt(Display* display, QPoint screenPoint) {
    const Window root = DefaultRootWindow(display);
    Window window = root;
    for (;;) {
        int x = 0, y = 0;
        Window child = None;
        if (XTranslateCoordinates(display, root, window, screenPoint.x(), screenPoint.y(), &x, &y,
                                  &child) == 0 ||
            child == None)
            return window;
        window = child;
    }
}

} // namespace x11tree
