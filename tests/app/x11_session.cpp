#include "x11_session.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstring>

namespace {

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0; // a window that went away between two questions is no test failure
}

// Item i of a 32-bit property, which Xlib hands over as longs (copied: the bytes need not be
// aligned for a long).
long LongAt(const QByteArray& bytes, qsizetype i) {
    long value = 0;
    if ((i + 1) * qsizetype(sizeof(long)) <= bytes.size())
        std::memcpy(&value, bytes.constData() + i * sizeof(long), sizeof(long));
    return value;
}

} // namespace

TX11Session::~TX11Session() {
    if (FDisplay != nullptr)
        XCloseDisplay(FDisplay);
    for (QProcess* process : {&FWindowManager, &FServer}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished(3000);
        }
    }
}

bool TX11Session::Start(QString& why) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty()) {
        why = QStringLiteral("Xvfb or openbox is not installed (scripts/setup.sh installs both)");
        return false;
    }
    // Xvfb picks a free display itself and writes its number to standard output.
    FServer.start(xvfb,
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
    QElapsedTimer timer;
    timer.start();
    QByteArray number;
    while (!number.contains('\n') && timer.elapsed() < 20000 &&
           FServer.state() != QProcess::NotRunning) {
        FServer.waitForReadyRead(200);
        number += FServer.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        why = QStringLiteral("Xvfb did not start");
        return false;
    }
    if (!Join(QLatin1Char(':') + QString::fromLatin1(number.trimmed()), why))
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), FDisplayName);
    FWindowManager.setProcessEnvironment(environment);
    FWindowManager.start(openbox, {QStringLiteral("--sm-disable")});
    // The window manager is up once it announces itself on the root window.
    while (Property(DefaultRootWindow(FDisplay), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).isEmpty()) {
        if (timer.elapsed() > 20000 || FWindowManager.state() == QProcess::NotRunning) {
            why = QStringLiteral("openbox did not start");
            return false;
        }
        QTest::qWait(50);
    }
    return true;
}

bool TX11Session::Join(const QString& displayName, QString& why) {
    FDisplayName = displayName;
    FDisplay = XOpenDisplay(FDisplayName.toLatin1().constData());
    if (FDisplay == nullptr) {
        why = QStringLiteral("cannot open display %1").arg(FDisplayName);
        return false;
    }
    XSetErrorHandler(IgnoreErrors);
    return true;
}

QByteArray TX11Session::Property(unsigned long window, const char* name, unsigned long type) const {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(FDisplay, name, False);
    if (XGetWindowProperty(FDisplay, window, atom, 0, 4096, False, type, &actualType, &format,
                           &count, &remaining, &data) != Success ||
        data == nullptr)
        return {};
    // Xlib hands 32-bit items as longs.
    const int itemSize = format == 32 ? int(sizeof(long)) : format / 8;
    QByteArray bytes(reinterpret_cast<const char*>(data), int(count) * itemSize);
    XFree(data);
    return bytes;
}

QList<unsigned long> TX11Session::WindowList(const char* property) const {
    const QByteArray bytes = Property(DefaultRootWindow(FDisplay), property, XA_WINDOW);
    QList<unsigned long> windows;
    for (qsizetype i = 0; i < bytes.size() / qsizetype(sizeof(long)); ++i)
        windows << static_cast<unsigned long>(LongAt(bytes, i));
    return windows;
}

QList<unsigned long> TX11Session::Stacking() const {
    return WindowList("_NET_CLIENT_LIST_STACKING");
}

QList<unsigned long> TX11Session::Windows(qint64 pid, const QString& title) const {
    QList<unsigned long> found;
    const Atom utf8 = XInternAtom(FDisplay, "UTF8_STRING", False);
    for (unsigned long window : Stacking()) {
        const QByteArray owner = Property(window, "_NET_WM_PID", XA_CARDINAL);
        if (owner.isEmpty() || LongAt(owner, 0) != pid)
            continue;
        // Qt adds " — <program name>" to the titles of windows other than the main one.
        if (QString::fromUtf8(Property(window, "_NET_WM_NAME", utf8)).startsWith(title))
            found << window;
    }
    return found;
}

QRect TX11Session::ClientOf(unsigned long window) const {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(FDisplay, window, &attributes))
        return {};
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(FDisplay, window, DefaultRootWindow(FDisplay), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

QRect TX11Session::FrameOf(unsigned long window) const {
    const QByteArray bytes = Property(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (bytes.size() < qsizetype(4 * sizeof(long)))
        return ClientOf(window);
    // left, right, top, bottom
    return ClientOf(window).adjusted(-int(LongAt(bytes, 0)), -int(LongAt(bytes, 2)),
                                     int(LongAt(bytes, 1)), int(LongAt(bytes, 3)));
}

unsigned long TX11Session::TransientFor(unsigned long window) const {
    Window parent = None;
    return XGetTransientForHint(FDisplay, window, &parent) ? parent : 0;
}

bool TX11Session::IsIconic(unsigned long window) const {
    const Atom wmState = XInternAtom(FDisplay, "WM_STATE", False);
    const QByteArray bytes = Property(window, "WM_STATE", wmState);
    return !bytes.isEmpty() && LongAt(bytes, 0) == IconicState;
}

bool TX11Session::IsFramed(unsigned long window) const {
    return !Property(window, "_NET_FRAME_EXTENTS", XA_CARDINAL).isEmpty();
}

bool TX11Session::HasState(unsigned long window, const char* state) const {
    const QByteArray bytes = Property(window, "_NET_WM_STATE", XA_ATOM);
    const long wanted = long(XInternAtom(FDisplay, state, False));
    for (qsizetype i = 0; i < bytes.size() / qsizetype(sizeof(long)); ++i) {
        if (LongAt(bytes, i) == wanted)
            return true;
    }
    return false;
}

QRect TX11Session::ScreenRect() const {
    return {0, 0, DisplayWidth(FDisplay, DefaultScreen(FDisplay)),
            DisplayHeight(FDisplay, DefaultScreen(FDisplay))};
}

void TX11Session::Close(unsigned long window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(FDisplay, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(FDisplay, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(FDisplay, window, False, NoEventMask, &event);
    XFlush(FDisplay);
}

void TX11Session::Iconify(unsigned long window) const {
    XIconifyWindow(FDisplay, window, DefaultScreen(FDisplay));
    XFlush(FDisplay);
}

void TX11Session::Maximize(unsigned long window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(FDisplay, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // add
    event.xclient.data.l[1] = long(XInternAtom(FDisplay, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = long(XInternAtom(FDisplay, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 1; // a normal application
    XSendEvent(FDisplay, DefaultRootWindow(FDisplay), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(FDisplay);
}

unsigned long TX11Session::WaitForWindow(qint64 pid, const QString& title, int timeoutMs) const {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        for (unsigned long window : Windows(pid, title)) {
            if (IsFramed(window))
                return window;
        }
        QTest::qWait(50);
    }
    return 0;
}
