#pragma once

#include "records/pgn_scan.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TccPosition;
class TMoveTree;
class TPgnTreeBuilder;

// The first game of PGN text, read line by line and played while it is read: the header values,
// and each move played on the target at once. Reading ends at the game's result token, at a tag
// after the move text, and at the first move that cannot be read or is illegal, so that nothing
// after the game (or after the point where it broke) is kept or even looked at.
class TccPgn {
public:
    enum TField {
        Event,
        Site,
        Date,
        Round,
        Red,
        RedTeam,
        Black,
        BlackTeam,
        Result,
        Fen,
        FieldCount
    };
    // Longer games are cut there: a record of legal moves back and forth must not take the memory
    // of millions of history entries.
    static constexpr int kMaxPlies = 4000;

    TccPgn();
    ~TccPgn();
    TccPgn(TccPgn&&) noexcept;
    TccPgn& operator=(TccPgn&&) noexcept;

    // From then on the reading also builds the whole record in `tree` (see TPgnTreeBuilder):
    // the main line as played on the target, comments, NAGs and variations. Set it before the
    // first line; the tree should be empty.
    void SetTree(TMoveTree* tree);
    // Ends the tree's main line where the target's history ends (see TPgnTreeBuilder::Finish);
    // called once the reading is over.
    void FinishTree();

    // Reads one line into the fields and the target's game; a FEN tag is passed to the target's
    // SetFen at once. False once the reading has ended.
    bool ReadLine(std::string_view line, TccPosition& target);
    // Reads lines until the reading ends.
    void Read(const std::vector<std::string_view>& lines, TccPosition& target);

    std::array<std::string, FieldCount> m_Fields; // UTF-8, empty until read
    bool m_FenRefused = false;                    // a FEN tag that SetFen did not take
    int m_MovesRead = 0;       // move tokens met, the one that broke the game included
    std::string m_CutText;     // the move that could not be played, as read
    bool m_CutIllegal = false; // it was read but is not legal (else it could not be read)
    bool m_TooLong = false;    // cut at kMaxPlies

private:
    struct TTreeHandler;
    void ReadHeader(std::string_view line, TccPosition& target);
    bool PlayMove(std::string_view text, TccPosition& target);

    pgn_scan::TScanner FScanner;
    std::unique_ptr<TPgnTreeBuilder> FTree;
};
