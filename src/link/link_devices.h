#pragma once

#include "link/link_screen.h"

#include <memory>

// The desktop the board link reads and clicks, and whatever connection serves both.
class TLinkDevices {
public:
    virtual ~TLinkDevices() = default;
    virtual ILinkScreen& Screen() = 0;
    virtual ILinkInput& Input() = 0;
};

// The X server's windows and input when the program runs on one (the server Qt uses) or on a
// Wayland desktop with XWayland, else a desktop without windows (where linking finds nothing,
// and on Wayland says that it needs X11).
std::unique_ptr<TLinkDevices> MakeLinkDevices();
