#pragma once

#include "link/conn_config.h"
#include "link/link_screen.h"

// The outside program's top-level window for a scheme: the topmost visible one large enough
// for the board, with a title holding one of the scheme's keywords (the one the user sees when
// several match). 0 when none.
TLinkWindow FindLinkWindow(ILinkScreen& screen, const TConnConfig& config);
