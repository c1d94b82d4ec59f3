#pragma once

#include <QStringList>

// tessaly-cli link-scheme --title KEYWORDS --name NAME --point X,Y [--radius R]: calibrates a
// link scheme on the outside window that shows the start position, red at the bottom, and
// stores it in "connect.bin".
int CmdLinkScheme(const QStringList& args);
// tessaly-cli link-watch --scheme NAME [--seconds N] [--side red|black] [--interval MS]: follows
// the outside board and prints each new game and each move seen.
int CmdLinkWatch(const QStringList& args);

extern const char* const kLinkSchemeUsage;
extern const char* const kLinkWatchUsage;
