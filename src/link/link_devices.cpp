#include "link/link_devices.h"

#include "link/null_link.h"
#include "link/x11_display.h"
#include "link/x11_input.h"
#include "link/x11_screen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <X11/Xlib.h>

namespace {

class TX11Devices final : public TLinkDevices {
public:
    explicit TX11Devices(QByteArray displayName) : FDisplay(std::move(displayName)) {}
    ILinkScreen& Screen() override { return FScreen; }
    ILinkInput& Input() override { return FInput; }

private:
    TX11Display FDisplay;
    TX11Screen FScreen{FDisplay};
    TX11Input FInput{FDisplay};
};

class TNullDevices final : public TLinkDevices {
public:
    explicit TNullDevices(QString why) : FScreen(std::move(why)) {}
    ILinkScreen& Screen() override { return FScreen; }
    ILinkInput& Input() override { return FInput; }

private:
    TNullLinkScreen FScreen;
    TNullLinkInput FInput;
};

} // namespace

std::unique_ptr<TLinkDevices> MakeLinkDevices() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("xcb")) {
        // The server Qt itself talks to (it may have been named on the command line), on a
        // connection of our own: the link's error traps must see the errors of its requests.
        QByteArray name;
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            if (x11->display() != nullptr)
                name = DisplayString(x11->display());
        return std::make_unique<TX11Devices>(name);
    }
    // A Wayland session reaches the windows of X11 programs through XWayland, when it runs one.
    if (platform.startsWith(QStringLiteral("wayland"))) {
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            return std::make_unique<TX11Devices>(QByteArray());
        return std::make_unique<TNullDevices>(QCoreApplication::translate(
            "TLinkDevices", "连线只能读取 X11 窗口: 这个 Wayland 桌面没有 X11 (XWayland), "
                            "请开启 XWayland 或在 X11 桌面上运行."));
    }
    // Offscreen and other platforms have no outside windows.
    return std::make_unique<TNullDevices>(QString());
}
