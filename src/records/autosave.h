#pragma once

#include "config/logfile.h"

#include <QString>
#include <optional>
#include <string>

class TccPosition;
class TMoveTree;

// The auto-save file "last.pgn": the game in progress, one move a line, kept open and flushed
// after every line, so that the game survives a crash and comes back at the next start. Whole
// rewrites go to a temporary file renamed over it; earlier games are archived beside it.
class TAutoSave {
public:
    explicit TAutoSave(const QString& filePath);
    // <programDir>/log/last.pgn
    static QString DefaultPath(const QString& programDir);

    const QString& FilePath() const { return FPath; }
    bool Exists() const;

    // Loads the file into `target` when it reads as PGN and keeps it open for appending; true
    // when a game came back. Otherwise the file starts anew, empty; a file that held moves but
    // cannot be loaded is archived first rather than wiped.
    // With `tree`, it gets the game's comments and variations as well.
    bool Restore(TccPosition& target, TMoveTree* tree = nullptr);
    // Creates the file anew, empty.
    bool Reset();
    // Moves a file that holds a game (a move, or a start position of its own) to a new file in
    // the same folder named by the time it was last written and the players, never replacing
    // one, and starts "last.pgn" empty. A file without a game is only emptied.
    bool Archive();
    // After a move was recorded: appends its line when it follows the moves the file holds and is
    // not the game's first move; otherwise (first move, a move that branched off earlier in the
    // game) rewrites the whole file.
    bool Append(const TccPosition& position);
    // Rewrites the whole file from the game.
    bool Rewrite(const TccPosition& position);
    // The same with the game's whole tree; the position's history is the tree's main line.
    bool Rewrite(const TccPosition& position, const TMoveTree& tree);
    // Whether the file holds a game worth archiving, as far as known: false until the file was
    // read or written.
    bool HoldsGame() const { return FHoldsGame.value_or(false); }

    const QString& LastError() const { return FLastError; }
    const QString& LastArchive() const { return FLastArchive; }

private:
    bool Fail(const QString& error);
    bool RewriteBytes(const TccPosition& position, const QByteArray& bytes);
    bool OpenAtEnd();
    void CloseQuietly();

    QString FPath;
    TLogFile FFile;
    void Remember(const TccPosition& position);
    // Reads what the file holds, when this object has neither read nor written it.
    void LearnFromFile();

    bool FInSync = false; // the file holds the game's moves up to FMovesInFile
    int FMovesInFile = 0;
    // What the file holds, for the archive and its name; unknown until read or written.
    std::optional<bool> FHoldsGame;
    std::string FRed, FBlack;
    QString FLastError;
    QString FLastArchive;
};
