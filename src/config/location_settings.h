#pragma once

#include "engine/enginelevel.h"

#include <QString>
#include <limits>
#include <vector>

// The numbered rows of the configuration database's table "location": window placement, view
// switches, level, thinking-grid filter and board link. Defaults are those of a first start.
struct TLocationSettings {
    // row 1001
    int MainLeft = 0, MainTop = 0, MainWidth = 780, MainHeight = 540;
    int MainState = 0; // 2 = maximised
    int BoardSize = 0; // 0 small, 1 medium, 2 large
    // Whether row 1001 was read: a database left by a run that never closed has none, and its
    // defaults would put the client area at (0, 0), the title bar off the screen.
    bool WindowSaved = false;
    // row 1002
    int ClockPanelLeft = 0, ClockPanelTop = 0;
    int LineBoardLeft = 0, LineBoardTop = 0;
    bool ClockPanelVisible = false;
    // row 2001
    int WindowStyle = 0; // 0 Office, 1 XP, 2 standard
    int Background = 0;  // 0 to 3
    bool MoveSound = false, BoardReversed = false, AlwaysOnTop = false;
    bool Ponder = false, OwnBook = true;
    bool MoveHints = true; // int8, our addition: dots on the selected piece's legal targets
    // int9 and int10, our additions: moves of each side without a capture that draw (0 none),
    // and the loss of a side whose game time runs out.
    int MoveLimit = 60;
    bool LoseOnTime = true;
    // row 2002, our addition: ending engine games by the engines' scores. Resign: a side whose
    // score stayed at or below -ResignScore for ResignMoves of its moves loses. Draw: both
    // scores within +-DrawScore for DrawMoves moves of each side from move DrawFromMove on.
    bool AdjudicateResign = false;
    int ResignScore = 1000, ResignMoves = 3;
    bool AdjudicateDraw = false;
    int DrawScore = 10, DrawMoves = 10, DrawFromMove = 40;
    // row 4001
    bool GridFilterActive = true;
    int GridFilterValue = 7;
    // row 5001
    int LinkScanFrequency = 1, LinkMoveDelay = 1, LinkMoveType = 0;
    QString LinkScheme; // row 5001, string1, trimmed

    bool operator==(const TLocationSettings&) const = default;
};

// One integer column of one row, bound to the field it is read into and written from. Exactly
// one of Value and Flag is set; a switch is written 1 or 0 and read as on when non-zero.
struct TLocationColumn {
    int Id;
    const char* Column;
    int* Value;
    bool* Flag;
    int Min = std::numeric_limits<int>::min();
    int Max = std::numeric_limits<int>::max();
};

// The ranges the adjudication's values are kept in, by the settings and by the dialog.
struct TValueRange {
    int Min, Max;
};
inline constexpr TValueRange kResignScoreRange{100, 30000};
inline constexpr TValueRange kResignMovesRange{1, 50};
inline constexpr TValueRange kDrawScoreRange{0, 500};
inline constexpr TValueRange kDrawMovesRange{1, 200};
inline constexpr TValueRange kDrawFromMoveRange{1, 300};

inline constexpr int kLocationRowIds[] = {1001, 1002, 2001, 2002, 3001, 4001, 5001};
inline constexpr int kWindowRowId = 1001;
inline constexpr int kLinkRowId = 5001;

// Every integer column of the table, in row order, bound to the given records. The level's
// columns (row 3001) are bound to the level record.
std::vector<TLocationColumn> LocationColumns(TLocationSettings& settings, TEngineLevel& level);
