#pragma once

#include <QStringList>

// tessaly-cli pgn FILE... [--tree | --bench]: loads game records as the open command does and
// prints, one line a game (every game of a multi-game PGN file), the file, the game's number in
// it, the moves kept, the final position and why the rest was cut; with --tree each game's
// record as 另存为 writes it, in UTF-8; or, with --bench, how many games a second load.
int CmdPgn(const QStringList& args);

inline constexpr const char* kPgnUsage =
    "pgn FILE... [--tree | --bench]   load game records (PGN; MXQ, XQF by extension) and print\n"
    "       per game (every game of a PGN file of several): file, the game's number in the\n"
    "       file, moves kept, moves in coordinates, final FEN, why cut or refused\n"
    "       (tab-separated); --tree prints each game's record as 另存为 writes it, in UTF-8;\n"
    "       --bench how many games a second load (first games only)";
