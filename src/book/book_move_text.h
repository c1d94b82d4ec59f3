#pragma once

#include <QString>
#include <cstdint>

class TccPosition;

// The Chinese text of a book move on a board, as the panel shows it; a move the board cannot
// make (a damaged row) reads as its code in hexadecimal, so that the row can still be deleted.
QString BookMoveText(TccPosition& board, int move);

// Copies what rules and notation read of a position (the board and the side to move, no
// history) into board.
void CopyBoard(const TccPosition& position, TccPosition& board);

// The key as books store it: 16 upper-case hexadecimal digits.
QString BookKeyText(uint64_t key);
