#pragma once

#include <QCoreApplication>
#include <QString>

// How strong and how fast the engine plays: a fixed depth, a fixed time per move, or a game
// time control with increment, operating time and byoyomi, plus a time-out.
struct TEngineLevel {
    Q_DECLARE_TR_FUNCTIONS(TEngineLevel)

public:
    enum Kind : int { FixedDepth = 0, TimePerMove = 1, TimePerGame = 2, Undefined = 3 };

    QString Description;
    int Kind = FixedDepth;
    int Depth = 8;            // plies per move
    int MoveTime = 3;         // seconds per move
    int GameTime = 12;        // minutes per side
    int Increment = 1;        // seconds added after each move
    int OperatingTime = 0;    // seconds charged per move
    int TimeOut = 0;          // seconds until the engine is made to move; 0 = no limit
    int Byoyomi = 60;         // seconds
    int ByoyomiThreshold = 0; // milliseconds, always Byoyomi * 6000 once loaded or confirmed

    // Recomputes the threshold from the byoyomi, as every load and confirmation does.
    void UpdateByoyomiThreshold() { ByoyomiThreshold = Byoyomi * 6000; }

    // Fills and returns the one-line description; an unknown kind keeps the old one.
    const QString& Describe();

    bool operator==(const TEngineLevel&) const = default;
};
