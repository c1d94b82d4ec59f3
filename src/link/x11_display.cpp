#include "link/x11_display.h"

#include <X11/Xlib.h>
#include <atomic>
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

} // namespace

void InstallX11ErrorHandler() {
    static std::once_flag once;
    std::call_once(once, [] { XSetErrorHandler(RecordError); });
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
    }
    return FDisplay;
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
