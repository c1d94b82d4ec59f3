#pragma once

#include "match/match_options.h"

#include <QString>
#include <string>
#include <vector>

// Where one game starts: a position and the moves played from it before the engines take over.
struct TOpening {
    std::string Fen;
    std::vector<int> Moves;
};

// The openings of the source in the order they are to be played (from its Start, shuffled when
// it asks for random order); the start position alone without a file. False with `error` when
// the file cannot be read or holds no usable opening; a PGN game is cut at its first unreadable
// move, an EPD line whose position cannot be played is skipped.
bool LoadOpenings(const TOpeningSource& source, std::vector<TOpening>& openings, QString& error);
