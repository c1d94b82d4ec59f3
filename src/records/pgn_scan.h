#pragma once

#include "records/record_text.h"

#include <string_view>

// The token rules of PGN text as the program reads it. Header lines come first: as long as every
// non-empty line starts with "[". Then move text, split at blanks only; {...} comments, (...)
// variations and ; line comments are skipped by a plain reading and handed over by an annotated
// one. A result token or a token starting with "[" outside a variation ends the reading.
namespace pgn_scan {

constexpr int kMoveWidth = 8; // four Chinese characters

std::string_view Trim(std::string_view text);

// The move text of a token, or an empty view when the token is no move. A token wider than a
// move stands for the part after its first ".", so "1.炮二平五" is a move and "100." is not.
// Beyond that, a move number glued to a move is dropped ("1...炮二平五", "1.士6进5"), and moves
// with ASCII numerals ("士6进5") are narrower but taken as well.
// A glyph glued to the move ("炮二平五!?") is dropped, and its NAG stored in `nag` when given.
std::string_view MoveOfToken(std::string_view token, int* nag = nullptr);

bool EndsReading(std::string_view token);

// The NAG of a move glyph: "!" 1, "?" 2, "!!" 3, "??" 4, "!?" 5, "?!" 6; else 0.
int GlyphNag(std::string_view glyph);
// The NAG of a token "$1" .. "$255", or of a glyph standing alone; else 0.
int NagOfToken(std::string_view token);

// What a plain reading is told: header lines and the moves outside comments and variations.
template <class OnHeader, class OnMove>
struct TPlainHandler {
    static constexpr bool kAnnotations = false;
    OnHeader& Header;
    OnMove& Move;
};

// An annotated reading's handler (kAnnotations true) has, beside Header(line):
//   bool Move(move, nag)   a move at any depth with the NAG of its glued glyph; false ends the
//                          reading (only outside variations)
//   void Nag(nag)          a NAG token
//   void Comment(text)     a piece of a comment; pieces on later lines come after a "\n" piece
//   void CommentEnd()
//   void Open(), Close()   a variation starts or ends

// Reads PGN text line by line and keeps where it is (header, move text, inside a comment or a
// variation), so that lines can come one at a time from a decoder.
class TScanner {
public:
    // Hands over a header line (trimmed) to onHeader(line) and each move token to onMove(move),
    // which returns false to end the reading. False once the reading has ended; later lines are
    // then ignored.
    template <class OnHeader, class OnMove>
    bool Line(std::string_view raw, OnHeader&& onHeader, OnMove&& onMove) {
        TPlainHandler<OnHeader, OnMove> handler{onHeader, onMove};
        return Read(raw, handler);
    }
    // The same with a handler that may take annotations (see above).
    template <class THandler>
    bool Read(std::string_view raw, THandler& handler);
    bool Ended() const { return FEnded; }

private:
    bool FInMoves = false;
    bool FInComment = false; // inside {...}, which may span lines
    int FVariationDepth = 0;
    bool FEnded = false;
};

template <class THandler>
bool TScanner::Read(std::string_view raw, THandler& handler) {
    constexpr bool kAnnotations = THandler::kAnnotations;
    if (FEnded)
        return false;
    const std::string_view line = Trim(raw);
    if (line.empty())
        return true;
    if (!FInMoves && line.front() == '[') {
        handler.Header(line);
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
            return FVariationDepth > 0; // inside a variation it is ignored
        if constexpr (kAnnotations) {
            int nag = 0;
            if (const std::string_view move = MoveOfToken(token, &nag); !move.empty())
                return handler.Move(move, nag);
            if (const int nag = NagOfToken(token))
                handler.Nag(nag);
            return true;
        } else {
            if (const std::string_view move = MoveOfToken(token); !move.empty())
                return handler.Move(move);
            return true;
        }
    };
    size_t i = 0;
    if constexpr (kAnnotations) {
        // A comment from an earlier line goes on.
        if (FInComment)
            handler.Comment("\n");
    }
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (FInComment) {
            if constexpr (kAnnotations) {
                const size_t close = line.find('}', i);
                handler.Comment(line.substr(i, close == line.npos ? line.npos : close - i));
                if (close == line.npos)
                    return true;
                handler.CommentEnd();
                FInComment = false;
                i = close;
            } else {
                FInComment = c != '}';
            }
            continue;
        }
        if (c == '{' || c == '(' || c == ')' || c == ';' || c == ' ') {
            if (!flush(i)) {
                FEnded = true;
                return false;
            }
            if (c == '{') {
                FInComment = true;
            } else if (c == '(') {
                ++FVariationDepth;
                if constexpr (kAnnotations)
                    handler.Open();
            } else if (c == ')' && FVariationDepth > 0) {
                --FVariationDepth;
                if constexpr (kAnnotations)
                    handler.Close();
            } else if (c == ';') {
                if constexpr (kAnnotations) {
                    handler.Comment(Trim(line.substr(i + 1)));
                    handler.CommentEnd();
                }
                return true;
            }
            continue;
        }
        if ((kAnnotations || FVariationDepth == 0) && tokenStart == std::string_view::npos)
            tokenStart = i;
    }
    if (!flush(line.size()))
        FEnded = true;
    return !FEnded;
}

} // namespace pgn_scan
