#pragma once

class QObject;

// Turns SIGTERM, SIGINT and SIGHUP into an orderly close of every window, so that a session
// logging out or a Ctrl+C in the terminal saves the settings as closing the window does.
void InstallTerminationHandler(QObject* parent);
