#pragma once

#include <QStringList>

// tessaly-cli rules FEN|startpos [MOVE...] [--move-limit N|off]
int CmdRules(const QStringList& args);

extern const char* const kRulesUsage;
