#pragma once

#include <QByteArray>
#include <string>
#include <string_view>
#include <vector>

class TccPosition;

// Records of the MXQ format: a sequence of texts, each one length byte and that many GB bytes.
struct TccMxq {
    // The texts of the records, in file order, empty ones skipped, as UTF-8. A last record cut
    // short by the end of the file keeps the bytes that are there.
    static std::vector<std::string> Records(const QByteArray& bytes);
    // Fills the target's header fields and plays the moves between the records "Moves" and
    // "Ends" on the target (which holds the standard start) while they are read, stopping at the
    // first one that cannot be read or is illegal. Without "Ends" after "Moves" no move is kept.
    // Only the three header records are decoded.
    void Read(const QByteArray& bytes, TccPosition& target);

    int m_MovesRead = 0;       // move records met, the one that broke the game included
    std::string m_CutText;     // the move that could not be played, as read
    bool m_CutIllegal = false; // it names squares, but the move is not legal there
    bool m_TooLong = false;    // cut at TccPgn::kMaxPlies

private:
    // Plays one move record; false when it broke the game.
    bool PlayMove(std::string_view text, TccPosition& target);
};
