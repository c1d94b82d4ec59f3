#pragma once

#include "link/link_screen.h"

#include <memory>

// The desktop the board link reads and clicks.
struct TLinkDevices {
    std::unique_ptr<ILinkScreen> Screen;
    std::unique_ptr<ILinkInput> Input;
};

// The X11 display's windows and input when the program runs on one, else a desktop without
// windows.
TLinkDevices MakeLinkDevices();
