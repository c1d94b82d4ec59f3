#pragma once

#include "records/record_text.h"

#include <string_view>
#include <vector>

// The token rules of PGN text as the program reads it, shared by the reader and by the encoding
// detection. Header lines come first: as long as every non-empty line starts with "[". Then move
// text, split at blanks only; {...} comments, (...) variations and ; line comments are skipped.
// A result token or a token starting with "[" ends the reading.
namespace pgn_scan {

constexpr int kMoveWidth = 8; // four Chinese characters

std::string_view Trim(std::string_view text);

// The move text of a token, or an empty view when the token is no move. A token wider than a
// move stands for the part after its first ".", so "1.炮二平五" is a move and "100." is not.
// Beyond that, a move number glued to a move is dropped ("1...炮二平五", "1.士6进5"), and moves
// with ASCII numerals ("士6进5") are narrower but taken as well.
std::string_view MoveOfToken(std::string_view token);

bool EndsReading(std::string_view token);

// Walks the lines: onHeader(trimmed line) for each header line, onMove(move text) for each move
// token, in order.
template <class OnHeader, class OnMove>
void Scan(const std::vector<std::string_view>& lines, OnHeader&& onHeader, OnMove&& onMove) {
    bool inMoves = false;
    bool inComment = false; // inside {...}, which may span lines
    int variationDepth = 0;
    for (const std::string_view raw : lines) {
        const std::string_view line = Trim(raw);
        if (line.empty())
            continue;
        if (!inMoves && line.front() == '[') {
            onHeader(line);
            continue;
        }
        inMoves = true;
        size_t tokenStart = std::string_view::npos;
        // Hands over the token that ends before `end`; false when it ends the reading.
        auto flush = [&](size_t end) {
            if (tokenStart == std::string_view::npos)
                return true;
            const std::string_view token = line.substr(tokenStart, end - tokenStart);
            tokenStart = std::string_view::npos;
            if (EndsReading(token))
                return false;
            if (const std::string_view move = MoveOfToken(token); !move.empty())
                onMove(move);
            return true;
        };
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (inComment) {
                inComment = c != '}';
                continue;
            }
            if (c == '{' || c == '(' || c == ')' || c == ';' || c == ' ') {
                if (!flush(i))
                    return;
                if (c == '{')
                    inComment = true;
                else if (c == '(')
                    ++variationDepth;
                else if (c == ')' && variationDepth > 0)
                    --variationDepth;
                else if (c == ';')
                    break;
                continue;
            }
            if (variationDepth == 0 && tokenStart == std::string_view::npos)
                tokenStart = i;
        }
        if (!flush(line.size()))
            return;
    }
}

} // namespace pgn_scan
