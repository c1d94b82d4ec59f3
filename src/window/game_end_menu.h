#pragma once

class QWidget;
class TGameController;
class TMainActions;
struct TLocationSettings;

// The game's end in the window: the resign and draw commands, enabled while the game goes on at
// its last move; the rules options, taken from and kept in the saved settings; and the box that
// says who won and why once a game ends.
void BindGameEnd(TMainActions& actions, TGameController& game, TLocationSettings& settings,
                 QWidget* window);
