#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TccPosition;
class TMoveTree;

// How the moves are laid out: a saved file has two moves a line with their number, the
// auto-save file one move a line.
enum class TPgnLayout { Saved, AutoSave };

// The lines of the game's PGN text, without line ends.
QStringList PgnLines(const TccPosition& position, TPgnLayout layout);
// The file's bytes: GB18030, every line ending in CRLF.
QByteArray PgnBytes(const TccPosition& position, TPgnLayout layout);

// Writes bytes to a temporary file in the same folder and renames it over `path`, so that the
// old file survives any failure. Empty on success, else the message for the user.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);

// Saves the game as a PGN file; empty on success, else the message for the user.
QString SavePgnFile(const TccPosition& position, const QString& path);

// The same with the whole record of `tree`: comments in braces, NAGs as "$n" tokens (the export
// form, which every reader skips or takes, where a glued glyph would hide the move from a reader
// that wants exactly four characters) and variations in parentheses, each after the move it
// stands for. In the saved layout the main line keeps its numbered pairs and a move after a
// comment or variation is numbered again ("5..." for the second move of a pair); variations
// carry numbers too. The auto-save layout keeps one main-line move a line, without numbers.
// A tree without annotations writes exactly what the overloads without it write.
// The tree's main line should be the position's history; where they part, the history wins:
// the tree's annotations are kept along the moves they share and the rest of the history is
// written plain (what the tree holds beyond the history's last move is not written).
QStringList PgnLines(const TccPosition& position, const TMoveTree& tree, TPgnLayout layout);
QByteArray PgnBytes(const TccPosition& position, const TMoveTree& tree, TPgnLayout layout);
QString SavePgnFile(const TccPosition& position, const TMoveTree& tree, const QString& path);
