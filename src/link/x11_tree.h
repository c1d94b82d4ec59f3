#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <vector>

typedef struct _XDisplay Display;

// Small questions about the X window tree shared by the link's screen and input. A window that
// has gone answers empty, false or 0.
namespace x11tree {

// The raw bytes of a property of the given type (AnyPropertyType for any); 32-bit items come as
// longs, as Xlib hands them over.
QByteArray Property(Display* display, unsigned long window, const char* name, unsigned long type);
// The title as a desktop shows it: _NET_WM_NAME (UTF-8), else WM_NAME.
QString Title(Display* display, unsigned long window);
// Children bottom to top in the stacking order.
std::vector<unsigned long> Children(Display* display, unsigned long window);
unsigned long Parent(Display* display, unsigned long window);
// A client of the window manager (it carries WM_STATE).
bool IsClient(Display* display, unsigned long window);
bool Viewable(Display* display, unsigned long window);
// The window's origin in root coordinates; false when it is gone.
bool Origin(Display* display, unsigned long window, int& x, int& y);
// The deepest mapped window under a root point; the root itself when nothing else is there.
unsigned long DeepestAt(Display* display, QPoint screenPoint);

} // namespace x11tree
