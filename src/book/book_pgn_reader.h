#pragma once

#include "book/book_game_reader.h"

#include <QString>
#include <string_view>

// Reads a PGN game record straight into what the book counts, as the records' loader would
// read it (the same encodings, headers, move forms and cuts) but without its history: each
// move is found from its token, checked for legality and made on the board alone, with no
// notation text. A record the loader would cut or refuse fails, with the reason for the log.
TBookGame ReadBookPgn(std::string_view bytes, int maxPly);
// The same for a file.
TBookGame ReadBookPgnFile(const QString& path, int maxPly);
