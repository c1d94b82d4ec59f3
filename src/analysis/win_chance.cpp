#include "analysis/win_chance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

double WinChance(const TEvalScore& score) {
    if (score.Mate)
        return score.Value > 0 ? 1.0 : 0.0;
    return 1.0 / (1.0 + std::exp(-kWinChanceScale * score.Value));
}

double WinChanceLoss(const TEvalScore& before, const TEvalScore& after) {
    return std::max(0.0, WinChance(before) - WinChance(after));
}

TMoveClass ClassifyLoss(double loss) {
    if (loss >= kBlunderLoss)
        return TMoveClass::Blunder;
    if (loss >= kMistakeLoss)
        return TMoveClass::Mistake;
    if (loss >= kInaccuracyLoss)
        return TMoveClass::Inaccuracy;
    return TMoveClass::Good;
}

int ClassNag(TMoveClass moveClass) {
    switch (moveClass) {
    case TMoveClass::Inaccuracy:
        return 6;
    case TMoveClass::Mistake:
        return 2;
    case TMoveClass::Blunder:
        return 4;
    case TMoveClass::Good:
        break;
    }
    return 0;
}

TMoveClass ClassOfNag(int nag) {
    switch (nag) {
    case 6:
        return TMoveClass::Inaccuracy;
    case 2:
        return TMoveClass::Mistake;
    case 4:
        return TMoveClass::Blunder;
    default:
        return TMoveClass::Good;
    }
}

const char* ClassName(TMoveClass moveClass) {
    switch (moveClass) {
    case TMoveClass::Inaccuracy:
        return "inaccuracy";
    case TMoveClass::Mistake:
        return "mistake";
    case TMoveClass::Blunder:
        return "blunder";
    case TMoveClass::Good:
        break;
    }
    return "";
}

bool IsOnlyGoodMove(const TEvalScore& best, const TEvalScore& second) {
    return WinChanceLoss(best, second) >= kOnlyMoveLoss;
}

double MoveAccuracy(double loss) {
    const double percent = std::max(0.0, loss) * 100.0;
    if (percent == 0)
        return 100.0; // the curve's own value is a hair below
    return std::clamp(103.1668 * std::exp(-0.04354 * percent) - 3.1669, 0.0, 100.0);
}

std::string ScoreText(const TEvalScore& redScore) {
    char text[32];
    if (redScore.Mate)
        std::snprintf(text, sizeof text, "#%+d", redScore.Value);
    else
        std::snprintf(text, sizeof text, "%c%d.%02d", redScore.Value < 0 ? '-' : '+',
                      std::abs(redScore.Value) / 100, std::abs(redScore.Value) % 100);
    return text;
}
