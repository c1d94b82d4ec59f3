#pragma once

class QDockWidget;

// Floats a panel, hidden: a tool window of its main window with the window manager's frame and
// title bar. Qt draws a floating panel's title bar itself in a frameless window on X11, and
// then misreads where the window manager put it; the window manager's own frame keeps the
// panel an ordinary tool window whose position Qt knows. Hidden first: floating a panel that is
// not hidden shows it at once, and a window that is mapped, unmapped and mapped again while its
// main window comes up can be lost by the window manager.
void FloatPanel(QDockWidget& panel);
