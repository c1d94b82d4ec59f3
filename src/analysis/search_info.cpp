#include "analysis/search_info.h"

#include "position/notation.h"

#include <QStringList>

void TSearchInfo::Read(const QString& line) {
    if (!line.startsWith(u"info ") || line.startsWith(u"info string"))
        return;
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    int depth = -1;
    int multiPv = 1;
    bool scored = false;
    bool bound = false;
    TEvalScore score;
    std::vector<int> pv;
    bool pvSeen = false;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words[i];
        bool ok = true;
        if (word == u"depth" && i + 1 < words.size()) {
            depth = words[++i].toInt(&ok);
        } else if (word == u"multipv" && i + 1 < words.size()) {
            multiPv = words[++i].toInt(&ok);
        } else if (word == u"score" && i + 1 < words.size()) {
            if (words[i + 1] == u"mate" && i + 2 < words.size()) {
                score = {true, words[i + 2].toInt(&ok)};
                i += 2;
            } else {
                score = {false, words[++i].toInt(&ok)};
            }
            scored = ok;
        } else if (word == u"lowerbound" || word == u"upperbound") {
            bound = true;
        } else if (word == u"pv") {
            pvSeen = true;
            for (++i; i < words.size(); ++i) {
                const int move = CoordToMove(words[i].toStdString());
                if (move == 0)
                    break;
                pv.push_back(move);
            }
        }
        if (!ok)
            return; // a broken line says nothing
    }
    if (!scored || bound)
        return;
    if (multiPv == 2) {
        if (depth >= FSecondDepth) {
            FEval.HasSecond = true;
            FEval.Second = score;
            FSecondDepth = depth;
        }
        return;
    }
    if (multiPv != 1)
        return;
    FScored = true;
    FEval.Score = score;
    if (depth >= 0)
        FEval.Depth = depth;
    if (pvSeen)
        FEval.Pv = std::move(pv);
}

TPositionEval TSearchInfo::Result() const {
    TPositionEval eval = FEval;
    eval.Done = FScored;
    // A second line from an earlier depth than the first says little about the position.
    if (eval.HasSecond && FSecondDepth < eval.Depth - 1)
        eval.HasSecond = false;
    return eval;
}
