#pragma once

#include "records/record_loader.h"
#include "records/record_text.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

class TccPosition;
class TMoveTree;

// One game of a PGN file: where its text lies in the file and what its tags say (UTF-8).
struct TPgnGameEntry {
    qint64 Offset = 0;
    qint64 Length = 0;
    std::string Red, Black, Event, Date, Result;
    int Plies = 0; // move tokens outside comments and variations, not checked for legality
};

// The games of a PGN file, found in one pass over its bytes without reading any game.
//
// The window's game list uses it so:
//   TPgnIndex index;
//   if (const QString error = IndexPgnFile(path, index); !error.isEmpty()) -> show the error
//   index.Games.size() == 1 -> open the game as a single record; else list index.Games
//   LoadPgnGame(index, k, target, &tree) -> game k (from 0), read only now, as LoadPgnFile would
//
// A game starts at a tag line that follows move text (and the first one at the file's start);
// text with neither tags nor moves (a note before the first game) is no game. A tag line after
// move text starts a new game even inside an unclosed comment or variation, so that one broken
// game does not swallow the rest of the file. The encoding is chosen once for the whole file:
// UTF-8 when all of it is valid UTF-8, else the one in which its first game reads best.
struct TPgnIndex {
    QString Path;
    TRecordEncoding Encoding = TRecordEncoding::Utf8;
    std::vector<TPgnGameEntry> Games;
};

// Files up to this size are indexed (they are mapped, not read); a game itself is refused over
// kMaxRecordBytes when it is loaded.
constexpr qint64 kMaxIndexedBytes = qint64(2) * 1024 * 1024 * 1024 - 1;

// The index of PGN text; `index.Path` is left empty.
TPgnIndex IndexPgnBytes(std::string_view bytes);
// Empty on success, else the message for the user; `index` is then empty.
QString IndexPgnFile(const QString& path, TPgnIndex& index);
// Loads game `game` (from 0) of the indexed file into `target` (and the tree, when given), with
// the file's encoding; the result and its messages are those of LoadPgnFile.
TRecordLoad LoadPgnGame(const TPgnIndex& index, int game, TccPosition& target, TMoveTree* tree);
