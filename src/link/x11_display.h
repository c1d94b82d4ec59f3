#pragma once

#include <QByteArray>

typedef struct _XDisplay Display;

// One connection to the X server, opened on first use and shared by the link's screen and
// input. Without a server every question answers "none": callers check Get() for nullptr. A
// server that goes away later does not end the process (Xlib's default): from then on the
// connection is treated as absent.
class TX11Display {
public:
    // name as for XOpenDisplay; empty takes $DISPLAY.
    explicit TX11Display(QByteArray name = {});
    ~TX11Display();
    TX11Display(const TX11Display&) = delete;
    TX11Display& operator=(const TX11Display&) = delete;

    // nullptr without a server, or once the connection to it was lost.
    Display* Get();

private:
    static void ConnectionLost(Display* display, void* self);

    QByteArray FName;
    Display* FDisplay = nullptr;
    bool FTried = false;
    bool FLost = false;
};

// Xlib's own error handler ends the process; windows of another program can vanish between any
// two requests, so the link installs a handler that only records the error. Errors are read by a
// trap around the requests that may fail. Traps do not nest: only the last error is kept, so an
// error an inner trap reported also fails the outer one.
class TX11ErrorTrap {
public:
    explicit TX11ErrorTrap(Display* display);
    // Waits for the server to answer the requests made since the trap was set and tells whether
    // one of them failed (BadWindow, BadMatch, BadDrawable and the like).
    bool Failed();
    // The error code of the last failure seen by Failed(), 0 when none.
    int ErrorCode() const { return FCode; }

private:
    Display* FDisplay;
    unsigned long FFirstSerial;
    int FCode = 0;
};

// Installs the recording handler and the lost-connection report once for the process; safe to
// call from anywhere.
void InstallX11ErrorHandler();
