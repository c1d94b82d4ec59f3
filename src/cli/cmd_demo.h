#pragma once

#include <QStringList>

// tessaly-cli demo [--engine PATH] [--depth N | --movetime S | --clock MIN,INC,OP,BYO]
//                  [--ponder] [--fen FEN] [--max-plies N] [--log] [--move-limit N|off]
//                  [--adjudicate-resign CP,MOVES] [--adjudicate-draw CP,MOVES,FROM]
int CmdDemo(const QStringList& args);
