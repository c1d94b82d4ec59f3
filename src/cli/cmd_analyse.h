#pragma once

#include <QStringList>

extern const char* const kAnalyseUsage;

// tessaly-cli analyse FILE.pgn [--game N] [--depth N | --movetime S] [--engine PATH]
//                     [--processes N] [--from N] [--side red|black] [-o OUT.pgn]
int CmdAnalyse(const QStringList& args);
