#pragma once

#include "analysis/game_analysis.h"

#include <QString>

// Collects what an engine says during one search into a position's verdict: the latest exact
// score, depth and line of its first line, and the score of its second line when it reports
// two ("multipv 2"). Bound scores ("lowerbound", "upperbound") are passed over: they are not
// the position's value. Lines are in the contract's terms ("score N", "score mate N").
class TSearchInfo {
public:
    void Read(const QString& line);
    // The verdict, once the search ended; Done when a score came.
    TPositionEval Result() const;
    void Clear() { *this = {}; }

private:
    TPositionEval FEval;
    bool FScored = false;
    int FSecondDepth = -1;
};
