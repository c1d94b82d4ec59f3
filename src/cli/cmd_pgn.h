#pragma once

#include <QStringList>

// tessaly-cli pgn FILE... [--bench]: loads game records as the open command does and prints,
// one line a file, the moves kept, the final position and why the rest was cut; or, with
// --bench, how many games a second load.
int CmdPgn(const QStringList& args);
