/*
 * Computes a position's book key and its mirror's key in one pass. It XORs one table value per
 * piece type and square into each key, then mixes in the side value when Red is to move.
 */
#include "position/position_key.h"

#include <cstdio>

using namespace tcc;

TPositionKeys ComputePositionKeys(const TPieces& pieces, int side) {
    TPositionKeys keys;
    for (int slot = 16; slot < 48; ++slot) {
        const int sq = pieces[slot];
        if (sq == 0)
            continue;
        const int type = TypeOfSlot(slot);
        keys.Key ^= PieceKeyTable[type][sq];
        keys.MirrorKey ^= PieceKeyTable[type][MirrorSquare(sq)];
    }
    if (side == kRed) {
        keys.Key ^= SideKey;
        keys.MirrorKey ^= SideKey;
    }
    return keys;
}

int MirrorMove(int move) {
    return MoveCode(MirrorSquare(MoveSrc(move)), MirrorSquare(MoveDst(move)));
}

std::string KeyToText(uint64_t key) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(key));
    return text;
}
