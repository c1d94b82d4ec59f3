#pragma once

#include <QString>

// Think states of the game: who is thinking, and so what the board and commands allow.
enum class TThinkState { Idle = 0, Thinking = 1, Pondering = 2, Analysing = 3, Demonstrating = 4 };

// Whether an engine answers: none runs, one is starting in the background, or it is ready.
enum class TEngineState { None, Starting, Ready };

// Everything the enabling of the commands depends on.
struct TGameSituation {
    TThinkState State = TThinkState::Idle;
    TEngineState Engine = TEngineState::Ready;
    int EngineSide = -1; // -1 none, 0 Red, 1 Black, 2 analysis
    bool AiStopOn = false;
    bool LinkActive = false;
    bool LinkAutoMode = false;
    bool ClipboardHasText = false;
    bool Demo = false;
    int CurrentPly = 0;
    int PlyCount = 0;            // plies in the history
    bool VariationAhead = false; // the next move has variations
    bool InVariation = false;    // the current move is off the main line
    bool AiRedDown = false, AiBlackDown = false, AnalyzeDown = false;
};

// Which commands are on, derived in one place from the situation.
struct TGameCommands {
    TThinkState State = TThinkState::Idle; // shown in the status bar
    bool Board = false;
    bool AiRed = false, AiBlack = false, AnalyzeMode = false, AiStop = false;
    bool FileOpen = false, EditPosition = false, PastePosition = false, PasteGameList = false;
    bool Rollback = false, Demo = false;
    // The check buttons' states, compared with the rest so that the view follows every change.
    bool AiRedDown = false, AiBlackDown = false, AnalyzeDown = false, DemoDown = false;
    bool FirstMove = false, PreMove = false, PreFiveMove = false, GotoMove = false;
    bool NextMove = false, NextFiveMove = false, LastMove = false;
    // Into the next move's first variation; out of, promoting or deleting the current one.
    bool EnterVariation = false, LeaveVariation = false;
    QString GotoMoveCaption; // "%0.3d/%0.3d": current ply / plies

    bool operator==(const TGameCommands&) const = default;
};

TGameCommands DeriveCommands(const TGameSituation& situation);
