#pragma once

#include "records/move_tree.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TccPosition;

// Builds the move tree of a PGN game from what the scanner hands over while the main line is
// played on the reader's target. A variation stands for the move before it and is read from the
// position before that move; a move of a variation that cannot be read or is illegal cuts that
// variation there (what follows up to its closing parenthesis is skipped, nested variations
// included). The main line itself is cut by the reader as a plain reading cuts it.
//
// Comments go to the move before them; one before the first move of the game to the root; one
// at the start of a variation to the variation's first move. Several comments of one move are
// joined by a line end. A variation or NAG with no move before it in its line is skipped.
class TPgnTreeBuilder {
public:
    // Deeper variations are skipped: every open level holds a board of its own.
    static constexpr int kMaxDepth = 32;
    // Variation moves beyond this many nodes in the tree are cut, so that a hostile record
    // cannot take unbounded memory; the main line (kMaxPlies) is never cut by it.
    static constexpr int kMaxNodes = 30000;

    explicit TPgnTreeBuilder(TMoveTree& tree);
    ~TPgnTreeBuilder();

    bool InVariation() const { return FLevels.size() > 1; }
    // The main line's move just recorded as the last entry of `game`.
    void MainMove(const TccPosition& game, int nag);
    // A move of the variation being read.
    void VariationMove(std::string_view text, int nag);
    void Nag(int nag);
    void Comment(std::string_view text);
    void CommentEnd();
    // `game` is the main line's board, from which a variation of the main line starts.
    void Open(const TccPosition& game);
    void Close();
    // After the reading: a variation that began with the main line's move and went on past the
    // main line's last move would continue the main line; those moves are dropped, so that the
    // tree's main line ends where the game does.
    void Finish();

private:
    struct TLevel;
    TLevel& Top() { return *FLevels.back(); }
    // Takes the comment read so far for the line's last move (or what stands for it).
    void AttachComment(TLevel& level, std::string text);
    void AddNode(TLevel& level, int move, const std::string& text, int nag);

    TMoveTree& FTree;
    std::vector<std::unique_ptr<TLevel>> FLevels;
    std::string FComment;
    int FNodes = 1;
    int FSkippedDepth = 0; // variations open inside a skipped one
};
