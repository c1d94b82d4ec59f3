#pragma once

class TccPosition;
class TMoveTree;
struct THistoryMove;

// What the game controller asks of the opening books. The default has no book.
class IGameBook {
public:
    virtual ~IGameBook() = default;
    // Whether a book is open for the side to move (the common one or that side's own).
    virtual bool HasBookFor(int /*side*/) const { return false; }
    // Shows the current position's book moves.
    virtual void RefreshPanel(const TccPosition& /*position*/) {}
    // A new game begins (before its first turn): what was shown for the old game goes.
    virtual void GameStarted() {}
    // A legal book move (from * 256 + to) for the side to move, or 0.
    virtual int OwnBookPick(const TccPosition& /*position*/) { return 0; }
    // A legal move the user offered to the book with Ctrl held.
    virtual void AddBookMove(const TccPosition& /*position*/, int /*move*/) {}
};

// Where the game's moves are written down: the move list and the auto-save file.
class IGameRecord {
public:
    virtual ~IGameRecord() = default;
    // A move added at the end of the game's main line; `position`'s history is that line.
    virtual void MoveAppended(const TccPosition& /*position*/, const TMoveTree& /*tree*/,
                              const THistoryMove& /*move*/) {}
    // The game changed other than at the end of its main line (moves dropped, taken back, a
    // variation, comment or NAG, new game, result). The history is the line of the current move.
    virtual void GameRewritten(const TccPosition& /*position*/, const TMoveTree& /*tree*/) {}
    // Another game is about to replace `previous` (a new game, a position set up or pasted, a
    // record opened, the board link's new game); not when the same game is taken over again.
    virtual void GameReplacing(const TccPosition& /*previous*/) {}
};

// What a user's move from an earlier position does with the moves after it.
enum class TBranchChoice { Variation, Overwrite, Cancel };

// Questions the game controller puts to the user. The default asks nothing and keeps the plain
// game: a move from an earlier position overwrites the rest.
class IGameAsk {
public:
    virtual ~IGameAsk() = default;
    // A move other than the recorded ones, made before the end of the line. `remember` is set
    // when the answer is to stand from now on without asking.
    virtual TBranchChoice AskBranch(bool& remember) {
        remember = false;
        return TBranchChoice::Overwrite;
    }
};

// The board link to an outside game window. The default is never active.
class IGameLink {
public:
    virtual ~IGameLink() = default;
    virtual bool IsActive() const { return false; }
    virtual bool IsAutoMode() const { return false; }
    // Plays a move made here into the outside window.
    virtual void PlayMove(int /*move*/) {}
};
