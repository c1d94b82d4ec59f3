#pragma once

#include <QString>

class TMatchGame;

// What a match game's record says beyond its moves.
struct TMatchGameTags {
    QString Event;
    QString Round;
    QString Red;
    QString Black;
    QString TimeControl;
};

// The game as PGN text: the program's own header tags plus Termination, TimeControl and
// PlyCount; the opening's moves marked as such and every engine move followed by its score (in
// centipawns from the mover's side) and depth, "{+35/12}". Lines end in "\n".
QString MatchGamePgn(const TMatchGame& game, const TMatchGameTags& tags);
