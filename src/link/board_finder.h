#pragma once

#include "link/conn_config.h"
#include "link/link_screen.h"

#include <QPoint>
#include <optional>

// Finds the board of the start position in a window without being pointed at it: its top-left
// intersection, in the window's coordinates, at any pitch from 16 to 100 pixels, red at either
// side, wherever the board lies among other widgets. The five pawns of a side stand two pitches
// apart with the same picture and nothing between them, and so do the other side's three rows
// below; the grid found is then checked by calibrating on it. nullopt when no board is found.
struct TFoundBoard {
    QPoint Point; // the top-left intersection
    int Pitch = 0;
};
std::optional<TFoundBoard> FindStartBoard(ILinkScreen& screen, TLinkWindow window);
