#pragma once

// Set for the process that runs the tests: the private X server's display name, or empty when
// none could be started (the second variable then says why).
inline constexpr char kLinkDesktopVariable[] = "TESSALY_LINK_DESKTOP";
inline constexpr char kLinkDesktopMissingVariable[] = "TESSALY_LINK_DESKTOP_MISSING";
