#pragma once

#include <cstdint>

class TccPosition;

// Chases as the repetition rule judges them. A piece of side S chases an opponent piece when S
// could legally take it and the owner must answer: the target is not protected (its owner could
// not legally take back on its square), or a weaker piece attacks a stronger one (a knight or
// cannon a rook; an advisor or bishop a rook, knight or cannon), protected or not. Kings and
// pawns never chase; kings and pawns that have not crossed the river are never chased; a piece
// attacking one of its own kind that can take it back offers an exchange and does not chase.

// The opponent pieces (bit n for slot low bits n) that `move` of the side to move newly chases:
// chased after the move by an attacker that did not chase them before it. The position is left
// as it was.
uint16_t ChasedPieces(TccPosition& position, int move);
