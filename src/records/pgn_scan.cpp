#include "records/pgn_scan.h"

#include <iterator>

namespace pgn_scan {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\v\f";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Drops a move number such as "12." or "1..." at the start.
std::string_view WithoutMoveNumber(std::string_view token) {
    size_t at = 0;
    while (at < token.size() && IsDigit(token[at]))
        ++at;
    if (at == 0 || at == token.size() || token[at] != '.')
        return token;
    while (at < token.size() && token[at] == '.')
        ++at;
    return token.substr(at);
}

// Four characters, the second and fourth an ASCII digit or a Chinese character: a move whose
// numerals are written in ASCII, as some programs write Black's (士6进5).
bool IsMoveWithAsciiNumerals(std::string_view token) {
    int chars = 0;
    bool ascii = false;
    for (size_t i = 0; i < token.size(); ++chars) {
        const auto lead = static_cast<unsigned char>(token[i]);
        if (lead < 0x80) {
            if (chars % 2 == 0 || token[i] < '1' || token[i] > '9')
                return false;
            ascii = true;
            ++i;
            continue;
        }
        ++i;
        while (i < token.size() && (static_cast<unsigned char>(token[i]) & 0xC0) == 0x80)
            ++i;
    }
    return chars == 4 && ascii;
}

} // namespace

namespace {

std::string_view MoveOfPlainToken(std::string_view token) {
    // A move starts with a piece or a position word, never with a digit or a dot.
    auto isMove = [](std::string_view move, int width) {
        return width == kMoveWidth && !IsDigit(move.front()) && move.front() != '.';
    };
    std::string_view move = token;
    int width = GbWidth(move);
    if (width > kMoveWidth) {
        const size_t dot = move.find('.');
        move = dot == std::string_view::npos ? std::string_view{} : move.substr(dot + 1);
        width = GbWidth(move);
    }
    if (!move.empty() && isMove(move, width))
        return move;
    // A move number glued to the move, also Black's "1...", or a move with ASCII numerals.
    move = WithoutMoveNumber(token);
    return !move.empty() && (isMove(move, GbWidth(move)) || IsMoveWithAsciiNumerals(move))
               ? move
               : std::string_view{};
}

bool IsGlyphChar(char c) {
    return c == '!' || c == '?';
}

} // namespace

std::string_view MoveOfToken(std::string_view token, int* nag) {
    // Checked first only when the token ends like a glyph, so plain moves cost one comparison.
    if (token.size() > 1 && IsGlyphChar(token.back())) {
        const size_t glyph = token.size() > 2 && IsGlyphChar(token[token.size() - 2]) ? 2 : 1;
        const int glyphNag = GlyphNag(token.substr(token.size() - glyph));
        const std::string_view move = MoveOfPlainToken(token.substr(0, token.size() - glyph));
        if (glyphNag != 0 && !move.empty()) {
            if (nag)
                *nag = glyphNag;
            return move;
        }
    }
    return MoveOfPlainToken(token);
}

int GlyphNag(std::string_view glyph) {
    constexpr std::string_view kGlyphs[] = {"!", "?", "!!", "??", "!?", "?!"};
    for (size_t i = 0; i < std::size(kGlyphs); ++i)
        if (glyph == kGlyphs[i])
            return int(i) + 1;
    return 0;
}

int NagOfToken(std::string_view token) {
    if (token.size() < 2 || token.size() > 4 || token.front() != '$')
        return GlyphNag(token);
    int nag = 0;
    for (const char c : token.substr(1)) {
        if (!IsDigit(c))
            return 0;
        nag = nag * 10 + (c - '0');
    }
    return nag <= 255 ? nag : 0;
}

bool EndsReading(std::string_view token) {
    return token == "*" || token == "1-0" || token == "0-1" || token == "1/2-1/2" ||
           token.front() == '[';
}

} // namespace pgn_scan
