#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class TccPosition;

// One principal-variation line as the thinking grid shows it. Scores are from Red's side.
struct TPvLine {
    int Depth = 0;
    QString Score;   // "35", "-18", "mate -3", "20?"
    QString Time;    // seconds, "%d.%0.2d"
    QString PvText;  // Chinese notation, each move followed by a blank
    QString PvMoves; // coordinates, each move followed by a blank
    int MultiPv = 0; // the engine's line number when it reports several lines, else 0
};

// A predicted move the engine ponders on: its lines describe the position after it.
struct TPonderMove {
    int From = 0;
    int To = 0;
};

// Turns the engine's information lines into PV lines and a one-line status summary. Bound to
// the main board's position; PV moves are named on a scratch copy of it.
class TPvLines {
public:
    explicit TPvLines(TccPosition& position) : FPosition(position) {}

    // True when the line is a PV line ("info depth " ... " pv "), with Line() and Fen() filled.
    // A number word that is not a number makes the line not parsed.
    bool ParsePvLine(const QString& line, std::optional<TPonderMove> ponder, bool redToMove);
    // The status text of one chunk of lines; figures missing from it keep earlier values.
    QString BuildStatusLine(const QStringList& lines, std::optional<TPonderMove> ponder,
                            bool redToMove);
    // Blanks the status line until a new search reports depth and current move again.
    void Reset();

    const TPvLine& Line() const { return FLine; }
    const QString& Fen() const { return FFen; }
    const QString& StatusText() const { return FStatusText; }

private:
    QString NameAfterPonder(const QString& word, std::optional<TPonderMove> ponder);

    TccPosition& FPosition;
    TPvLine FLine;
    QString FFen;
    int FStatusDepth = 0;
    int FStatusTime = 0;
    int FCurrMoveNumber = 0;
    int FTotalMoveNumber = 0;
    QString FStatusScore;
    QString FCurrMoveText;
    int FNps = 0;
    QString FStatusText;
};

// "%d.%0.2d" of whole seconds and hundredths of a time in milliseconds; a negative time has
// one sign in front ("-1.23").
QString FormatSeconds(int milliseconds);
