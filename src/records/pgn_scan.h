#pragma once

#include "records/record_text.h"

#include <string_view>

// The token rules of PGN text as the program reads it. Header lines come first: as long as every
// non-empty line starts with "[". Then move text, split at blanks only; {...} comments, (...)
// variations and ; line comments are skipped. A result token or a token starting with "[" ends the
// reading.
namespace pgn_scan {

constexpr int kMoveWidth = 8; // four Chinese characters

std::string_view Trim(std::string_view text);

// The move text of a token, or an empty view when the token is no move. A token wider than a
// move stands for the part after its first ".", so "1.炮二平五" is a move and "100." is not.
// Beyond that, a move number glued to a move is dropped ("1...炮二平五", "1.士6进5"), and moves
// with ASCII numerals ("士6进5") are narrower but taken as well.
std::string_view MoveOfToken(std::string_view token);

bool EndsReading(std::string_view token);

// Reads PGN text line by line and keeps where it is (header, move text, inside a comment or a
// variation), so that lines can come one at a time from a decoder.
class TScanner {
public:
    // Hands over a header line (trimmed) to onHeader(line) and each move token to onMove(move),
    // which returns false to end the reading. False once the reading has ended; later lines are
    // then ignored.
    template <class OnHeader, class OnMove>
    bool Line(std::string_view raw, OnHeader&& onHeader, OnMove&& onMove);
    bool Ended() const { return FEnded; }

private:
    bool FInMoves = false;
    bool FInComment = false; // inside {...}, which may span lines
    int FVariationDepth = 0;
    bool FEnded = false;
};

template <class OnHeader, class OnMove>
bool TScanner::Line(std::string_view raw, OnHeader&& onHeader, OnMove&& onMove) {
    if (FEnded)
        return false;
    const std::string_view line = Trim(raw);
    if (line.empty())
        return true;
    if (!FInMoves && line.front() == '[') {
        onHeader(line);
        return true;
    }
    FInMoves = true;
    size_t tokenStart = std::string_view::npos;
    // Hands over the token that ends before `end`; false when the reading ends.
    auto flush = [&](size_t end) {
        if (tokenStart == std::string_view::npos)
            return true;
        const std::string_view token = line.substr(tokenStart, end - tokenStart);
        tokenStart = std::string_view::npos;
        if (EndsReading(token))
            return false;
        if (const std::string_view move = MoveOfToken(token); !move.empty())
            return onMove(move);
        return true;
    };
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (FInComment) {
            FInComment = c != '}';
            continue;
        }
        if (c == '{' || c == '(' || c == ')' || c == ';' || c == ' ') {
            if (!flush(i)) {
                FEnded = true;
                return false;
            }
            if (c == '{')
                FInComment = true;
            else if (c == '(')
                ++FVariationDepth;
            else if (c == ')' && FVariationDepth > 0)
                --FVariationDepth;
            else if (c == ';')
                return true;
            continue;
        }
        if (FVariationDepth == 0 && tokenStart == std::string_view::npos)
            tokenStart = i;
    }
    if (!flush(line.size()))
        FEnded = true;
    return !FEnded;
}

} // namespace pgn_scan
