#pragma once

#include <QStringList>

// tessaly-cli makebook FOLDER OUT.obk [options]: builds a book file from the PGN records of a
// folder with the book maker's settings, shows a progress bar on a terminal and prints the
// build's log, whose last line is the summary.
int CmdMakeBook(const QStringList& args);

extern const char* const kMakeBookUsage;
