#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TccPosition;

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
