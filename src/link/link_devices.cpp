#include "link/link_devices.h"

#include "link/null_link.h"

TLinkDevices MakeLinkDevices() {
    return {std::make_unique<TNullLinkScreen>(), std::make_unique<TNullLinkInput>()};
}
