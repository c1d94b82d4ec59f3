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
// it asks for random order); the start position alone without a file or book. False with `error`
// when the file cannot be read or holds no usable opening; a PGN game is cut at its first
// unreadable move, an EPD line whose position cannot be played is skipped.
// A book gives `count` lines, each walked from the start position for the source's Depth plies
// (fewer where the book ends), every move drawn with the book's own weights (TOpenBooks with
// variety). The draws come from a fixed seed, so that a match plays the same lines every time,
// or from a random one with order=random; a line already drawn is drawn again a few times.
bool LoadOpenings(const TOpeningSource& source, int count, std::vector<TOpening>& openings,
                  QString& error);

// The book the program ships, as the program in programFolder finds it; empty when there is none.
QString ShippedBook(const QString& programFolder);
