#pragma once

// The navigation commands over a game's history: which entry each one goes to. They only move
// the current entry; the game controller shows it.
enum class TNavCommand { First, PreFive, Pre, Next, NextFive, Last };

// The entry a command goes to with `count` history entries and current entry `current`, or -1
// when the command does nothing (no move at all, or the bound is reached).
int NavigationTarget(TNavCommand command, int count, int current);

// The entries the go-to dialog offers; empty (Lowest > Highest) when the game has no move.
struct TGotoRange {
    int Lowest = 0;
    int Highest = -1;
};
TGotoRange GotoMoveRange(int count, int lowest = 0);
