#pragma once

#include "records/move_tree.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <string>

// A small writer of XQF records for the tests: the header fields, the start position of a FEN and
// a move tree, in the plain version 1.0 or an encoded one with the given key bytes.
struct TXqfGame {
    QString Title, Event, Date, Place, Red, Black;
    uint8_t Result = 0; // 0 unknown, 1 Red wins, 2 Black wins, 3 draw
    std::string Fen;    // the start position; its side letter sets the header's flag
    uint8_t Version = 0x0A;
    // The key bytes of the encoded versions: mask, the four "or" bytes, sum and the square keys.
    uint8_t KeyMask = 0xFF;
    std::array<uint8_t, 4> KeyOr{};
    uint8_t KeysSum = 0, KeyXY = 0, KeyXYf = 0, KeyXYt = 0;
};

// The file's bytes. A move whose squares are not on the board is written with square bytes 99.
QByteArray WriteXqf(const TXqfGame& game, const TMoveTree& tree);
