#pragma once

#include "position/tcc_position.h"
#include "records/move_tree.h"
#include "records/xqf_format.h"

#include <QByteArray>
#include <string>
#include <string_view>

// One XQF record: the header fields, the start position and the move tree with its comments,
// each move checked on the position it is played from. A move that names no board square, or is
// not legal, is dropped with everything after it on its line; when it was the first continuation
// of its position, the variations to it go too, so that the line ends where it broke.
class TccXqf {
public:
    // Move records read at most: those of a file of 64 MB would otherwise take gigabytes.
    static constexpr int kMaxRecords = 200000;

    enum class TStatus {
        Read,
        NotXqf,     // no XQF signature, or shorter than a header
        Damaged,    // the records end inside a record or give an impossible comment length
        Unplayable, // the start position is no position of a game
    };
    struct TCut {
        int Ply = 0;      // from 1; 0 when nothing was cut
        std::string Text; // the move as read: coordinates, or the square bytes
        bool Illegal = false;
        bool TooLong = false; // past TccPgn::kMaxPlies or kMaxRecords
    };

    // Reads a whole file; once per reader.
    TStatus Read(const QByteArray& bytes);

    // The start position, the header fields and the main line, the current entry on its end.
    TccPosition m_Game;
    TMoveTree m_Tree;
    std::string m_Title;   // UTF-8
    int m_MovesRead = 0;   // move records met
    TCut m_MainCut;        // where the main line broke
    TCut m_OtherCut;       // the first variation that broke, when the main line is whole
    std::string m_Problem; // why the file was refused, for the log

private:
    struct TExpect; // the position whose continuation the next record plays
    // The start position of the header's squares; the side to move is the first move's side,
    // else the header's. False, with the reason in m_Problem, when it is no playable position.
    bool SetUpStart(std::string_view header, const xqf::TKeys& keys, int firstFrom);
    void ReadFields(std::string_view header);
    // Reads the records after the root's; false when the file is damaged.
    bool ReadTree(std::string_view body, size_t at, uint8_t version, const xqf::TKeys& keys);
    TMoveNode* Play(const TExpect& expect, int from, int to, bool mainLine);
    void PlayMainLine();

    TccPosition FWalker; // follows the record's depth-first order
};
