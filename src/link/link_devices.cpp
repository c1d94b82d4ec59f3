#include "link/link_devices.h"

#include "link/null_link.h"
#include "link/x11_display.h"
#include "link/x11_input.h"
#include "link/x11_screen.h"

#include <QGuiApplication>

namespace {

class TX11Devices final : public TLinkDevices {
public:
    ILinkScreen& Screen() override { return FScreen; }
    ILinkInput& Input() override { return FInput; }

private:
    TX11Display FDisplay;
    TX11Screen FScreen{FDisplay};
    TX11Input FInput{FDisplay};
};

class TNullDevices final : public TLinkDevices {
public:
    ILinkScreen& Screen() override { return FScreen; }
    ILinkInput& Input() override { return FInput; }

private:
    TNullLinkScreen FScreen;
    TNullLinkInput FInput;
};

} // namespace

std::unique_ptr<TLinkDevices> MakeLinkDevices() {
    // Offscreen and Wayland-native windows have no X server to read.
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        return std::make_unique<TX11Devices>();
    return std::make_unique<TNullDevices>();
}
