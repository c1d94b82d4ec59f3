#pragma once

#include <QStringList>

extern const char* const kMatchUsage;

// tessaly-cli match -engine cmd=CMD [name=N] ... -engine ... [-each ...] [-games N] [-repeat]
//                   [-openings file=F ...] [-maxmoves N] [-resign ...] [-draw ...] [-recover]
//                   [-pgnout FILE] [-log]
int CmdMatch(const QStringList& args);
