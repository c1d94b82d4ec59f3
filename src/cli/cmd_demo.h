#pragma once

#include <QStringList>

// tessaly-cli demo [--engine PATH] [--depth N | --movetime S | --clock MIN,INC,OP,BYO]
//                  [--ponder] [--fen FEN] [--max-plies N] [--log]
int CmdDemo(const QStringList& args);
