#pragma once

#include <QDateTime>
#include <QString>
#include <string>

// Names of archived games in the "log" folder, readable by a person: "2026-12-13 1432 张三-李四"
// (date and time the game was last written, then the players when known).
QString ArchiveBaseName(const QDateTime& when, const std::string& red, const std::string& black);

// Moves `from` into `folder` as "<base>.pgn", or "<base> (2).pgn" and so on when that is taken;
// an existing file is never replaced. The new path, or empty when the move failed.
QString MoveAsideUnique(const QString& from, const QString& folder, const QString& base);

// The name proposed for saving a game: "张三-李四 2026-12-13" from the players (when known) and
// the game's date, or today when it has none.
QString ProposedRecordName(const std::string& red, const std::string& black,
                           const std::string& date, const QDate& today);
