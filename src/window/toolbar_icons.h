#pragma once

class QMainWindow;

// The common bar's file commands and the record bar's stepping commands as icons, with their
// texts as tool tips, so that every bar shows whole in a window of the designed width in either
// language; commands without an icon keep their text.
void GiveToolbarIcons(QMainWindow& window);
