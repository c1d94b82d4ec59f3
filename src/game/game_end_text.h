#pragma once

#include "position/game_rules.h"

#include <QString>

// What the status bar and the result box say about a finished game, in the interface language:
// who won and why.
QString GameEndText(const TGameVerdict& verdict, int moveLimit);
