#pragma once

#include "records/record_text.h"

#include <QByteArray>
#include <array>
#include <string>
#include <string_view>
#include <vector>

class TccPosition;

// The header values and moves of PGN text. Reading is tolerant: known tags in any case, anything
// unknown ignored, every token four Chinese characters wide taken as a move.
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

    // Reads the lines into the fields and appends one entry per move to the target's history,
    // carrying only its ChineseText. A FEN tag is passed to the target's SetFen at once.
    void Read(const std::vector<std::string_view>& lines, TccPosition& target);

    std::array<std::string, FieldCount> m_Fields; // UTF-8, empty until read
    bool m_FenRefused = false;                    // a FEN tag that SetFen did not take

private:
    void ReadHeader(std::string_view line, TccPosition& target);
};

// Move tokens of a UTF-8 PGN text whose characters the notation reader knows.
int CountReadableMoves(std::string_view utf8);

// A PGN file's bytes as UTF-8: valid UTF-8 is taken as it is; otherwise GB18030 or Big5, the one
// giving more readable moves (GB18030 when equal).
std::string DecodePgnBytes(const QByteArray& bytes, TRecordEncoding* encoding = nullptr);
