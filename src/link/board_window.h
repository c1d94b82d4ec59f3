#pragma once

#include "link/conn_config.h"
#include "link/link_screen.h"

// The window the scheme's board is drawn in: the one under the scheme's point (formx, formy)
// of the top-level window top. 0 when top is gone or another program's window covers that
// point, since a covered board would be read from the window in front.
TLinkWindow BoardWindowOf(ILinkScreen& screen, TLinkWindow top, const TConnConfig& config);
