#pragma once

class QMainWindow;

// The record bar's stepping commands as icons, with their texts as tool tips, so that every bar
// shows whole in a window of the designed width; commands without an icon keep their text.
void GiveToolbarIcons(QMainWindow& window);
