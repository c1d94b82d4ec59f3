#pragma once

class TccPosition;
class TMoveTree;
struct TMoveNode;

// Makes the game's history the line through `node` (TMoveTree::LineThrough), with `node`'s entry
// current. Entries that already follow the line are kept; the rest are played anew. False when a
// move of the line cannot be played there: the history then ends before it and the entry of the
// last move played is current.
bool FollowLine(TccPosition& game, TMoveNode* node);

// The game with the tree's main line as its history, at the same entry as far as the main line
// reaches (what a record of the whole tree is written from).
TccPosition MainLineOf(const TccPosition& game, const TMoveTree& tree);

// The node `ply` plies into the line through `node` (up its path or down its first children), or
// nullptr when the line is shorter.
TMoveNode* NodeOnLine(TMoveNode* node, int ply);
