#include "link/x11_display.h"

#include <X11/Xlib.h>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

// The last error seen: which connection, the serial of the failed request and its code.
std::atomic<Display*> gErrorDisplay{nullptr};
std::atomic<unsigned long> gErrorSerial{0};
std::atomic<int> gErrorCode{0};

int RecordError(Display* display, XErrorEvent* event) {
    gErrorSerial.store(event->serial);
    gErrorCode.store(event->error_code);
    gErrorDisplay.store(display);
    return 0;
}

// Xlib's default for a lost connection ends the process before the connection's own exit
// handler is asked; this one only reports, and the exit handler decides (Xlib's default one
// still exits, ours in TX11Display does not).
int ReportLostConnection(Display* display) {
    std::fprintf(stderr, "X connection to %s lost\n", DisplayString(display));
    return 0;
}

} // namespace

void InstallX11ErrorHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        XSetErrorHandler(RecordError);
        XSetIOErrorHandler(ReportLostConnection);
    });
}

TX11Display::TX11Display(QByteArray name) : FName(std::move(name)) {}

TX11Display::~TX11Display() {
    if (FDisplay != nullptr)
        XCloseDisplay(FDisplay);
}

Display* TX11Display::Get() {
    if (!FTried) {
        FTried = true;
        InstallX11ErrorHandler();
        FDisplay = XOpenDisplay(FName.isEmpty() ? nullptr : FName.constData());
        if (FDisplay != nullptr)
            XSetIOErrorExitHandler(FDisplay, &TX11Display::ConnectionLost, this);
    }
    return FLost ? nullptr : FDisplay;
}

void TX11Display::ConnectionLost(Display*, void* self) {
    // Returning instead of exiting leaves the connection unusable; Xlib answers every later
    // request on it with a failure, and Get() no longer hands it out.
    static_cast<TX11Display*>(self)->FLost = true;
}

TX11ErrorTrap::TX11ErrorTrap(Display* display)
    : FDisplay(display), FFirstSerial(NextRequest(display)) {}

bool TX11ErrorTrap::Failed() {
    XSync(FDisplay, False);
    if (gErrorDisplay.load() == FDisplay && gErrorSerial.load() >= FFirstSerial) {
        FCode = gErrorCode.load();
        return true;
    }
    return false;
}
