#pragma once

#include <QString>

// The three looks of the window, in the order the location row numbers them.
enum class TWindowLook { Office = 0, Xp = 1, Standard = 2 };

// The style a look draws with: "Office样式" Fusion with our own palette, "XP样式" the
// desktop's own style with its palette, "标准样式" Qt's "Windows" style.
QString LookStyleName(TWindowLook look);
// Applies a look to the whole application at once: bars, status bar, panels, grids and trees.
void ApplyWindowLook(TWindowLook look);
