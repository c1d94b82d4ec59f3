#pragma once

#include "book/book_move_text.h"

#include <QString>
#include <cstdint>

// One row of a book as the program holds it after a lookup. Its text is made only where it is
// shown (BookMoveText): the engine's book move needs none.
struct TBookMoveEntry {
    uint64_t Key = 0;   // the pkey the row is stored under (own key or mirror key)
    int StoredMove = 0; // the move column as stored
    int RealMove = 0;   // the move as it applies to the current position
    int Score = 0;
    int Win = 0;
    int Draw = 0;
    int Lost = 0;
    int Enable = 0;   // any value but 0 lets the program play the move
    int Flag = 0;     // carried, never interpreted
    QString BookPath; // the file of the book the row was read from, which its writes go to

    QString KeyText() const { return BookKeyText(Key); }
    bool operator==(const TBookMoveEntry&) const = default;
};

// The record the edit dialog works on: what a user may see and change of one row.
struct TBookMoveStruct {
    QString KeyText;
    QString MoveText;
    int StoredMove = 0;
    int Score = 0;
    int Win = 0;
    int Draw = 0;
    int Lost = 0;
    int Enable = 0;
    int Flag = 0;
    QString BookPath; // the book file the record is written to
};

// The highest value the user may give the numbers of a row.
constexpr int kBookNumberMax = 200000000;
// The flag of every row the program writes.
constexpr int kBookFlag = 2;
