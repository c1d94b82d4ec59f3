#include "game/move_hints.h"

#include "position/tcc_position.h"

QList<int> LegalTargets(const TccPosition& position, int from) {
    QList<int> targets;
    if (!tcc::OnBoard(from))
        return targets;
    // The generator makes and takes back trial moves; it works on a copy.
    TccPosition trial = position;
    TLegalMoves moves;
    trial.GenerateLegalMoves(moves);
    for (int i = 0; i < moves.Count; ++i) {
        if (tcc::MoveSrc(moves.Moves[i]) == from)
            targets << tcc::MoveDst(moves.Moves[i]);
    }
    return targets;
}
