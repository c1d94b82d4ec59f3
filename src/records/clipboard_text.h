#pragma once

#include <QString>
#include <string>

class TccPosition;

// Texts exchanged through the clipboard: a position (FEN) and a game list.

// The FEN of the current entry.
QString PositionClipText(const TccPosition& position);
// "[FEN \"...\"]" with the start position, then one move a line.
QString GameListClipText(const TccPosition& position);

// A pasted position: its first 254 characters, trimmed, must pass IsValidFen and be
// a position SetFen takes. On success `fen`
// holds the checked text; otherwise `error` holds the message for the user.
bool ReadPositionText(const QString& text, std::string& fen, QString& error);
