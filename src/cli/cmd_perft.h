#pragma once

#include <QStringList>

// tessaly-cli perft FEN DEPTH [--divide]
int CmdPerft(const QStringList& args);
