#pragma once

class QMainWindow;
class QWidget;

// The keys players expect of a board program, given to the window's commands by their names:
// Ctrl+N new game, Ctrl+O open, Ctrl+S save, Ctrl+Z take back; Ctrl+C and Ctrl+V copy and
// paste the position only while the board has the focus, so that other controls keep theirs.
// F11 shows the floating "Debug Window" when it is hidden. A command that does not exist (yet)
// gets no key.
void InstallShortcuts(QMainWindow& window, QWidget& board);
