#pragma once

#include "game/game_commands.h"

#include <QPixmap>
#include <QString>

// The status bar's picture of a think state, and its tool tip.
QPixmap ThinkStateIcon(TThinkState state);
QString ThinkStateText(TThinkState state);
