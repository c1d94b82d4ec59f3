#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the debug window logs of the dialogue with the engine, by its check boxes: "Show" is
// the master switch; "Show debug info" adds the lines sent to the engine ("[GUI]...") and the
// controller's notes ("[DEBUG]..."); "No info" leaves out the engine's "info " lines, and
// "Only info with pv" keeps of those only the ones with " pv " ("No info" wins when both are on).
struct TDebugFilter {
    bool Show = false;
    bool ShowDebugInfo = true;
    bool NoInfo = false;
    bool OnlyInfoWithPv = false;
    bool WordWrap = false;
    bool AutoScroll = true;

    // The lines of one chunk of engine output that go into the log.
    QStringList EngineLines(const QStringList& lines) const;
    // The log line for a line sent to the engine, or nothing.
    QStringList SentLine(const QString& line) const;
    // The log line for a note of the game controller, or nothing.
    QStringList Note(const QString& text) const;
};

class TccPosition;

// The "&Score" button: the position text to have evaluated (the shown entry of the game), or
// nothing when the engine is not idle (think state 0), where the window says "Error!".
std::optional<QString> ScorePosition(int thinkState, const TccPosition& position);
