/*
 * Converts between move codes and move texts that need no position: coordinate text, the
 * five-character grid form, and Chinese text reduced to a four-character letter code. NextUtf8Char
 * reads code points. Each of the first four is looked up in small tables of piece, position,
 * direction and numeral characters. A character found in none becomes a placeholder rather than an
 * error, so the reader of the code rejects it.
 */
#include "position/notation.h"

#include "position/board.h"

#include <algorithm>

using namespace tcc;

namespace {

int SquareOfCoord(char letter, char digit) {
    if (letter < 'a' || letter > 'i' || digit < '0' || digit > '9')
        return 0;
    // Uses the same offsets as MoveToCoord, in reverse.
    return ((60 - digit) << 4) | (letter - 94);
}

int SquareOfGrid(char fileDigit, char rankLetter) {
    if (fileDigit < '0' || fileDigit > '8' || rankLetter < 'A' || rankLetter > 'J')
        return 0;
    // For '0' and 'A' this gives (77 - 65) * 16 + (48 - 45) = 195.
    return (77 - rankLetter) * 16 + (fileDigit - 45);
}

// Index in `table`, or -1.
template <size_t N> int IndexIn(const char32_t (&table)[N], char32_t c) {
    const auto* it = std::find(std::begin(table), std::end(table), c);
    return it == std::end(table) ? -1 : int(it - std::begin(table));
}

// Reading accepts the GB and the Big5 forms alike and a few common variants.
constexpr char32_t kPositionChars[] = U"一二三四五前中后後";
constexpr char kPositionMarks[] = "abcde+.--";

int NumeralIndex(char32_t c) {
    constexpr char32_t kChinese[] = U"一二三四五六七八九";
    if (c >= U'１' && c <= U'９')
        return int(c - U'１');
    if (c >= U'1' && c <= U'9')
        return int(c - U'1');
    const int i = IndexIn(kChinese, c);
    // IndexIn also searches the literal's terminating zero at index 9, and the i < 9 test keeps
    // that match out.
    return i < 9 ? i : -1;
}

char PieceLetter(char32_t c) {
    struct Variant {
        char32_t ch;
        char letter;
    };
    constexpr Variant kVariants[] = {
        {U'帅', 'K'}, {U'帥', 'K'}, {U'将', 'K'}, {U'將', 'K'}, {U'仕', 'A'},
        {U'士', 'A'}, {U'相', 'B'}, {U'象', 'B'}, {U'马', 'N'}, {U'馬', 'N'},
        {U'傌', 'N'}, {U'车', 'R'}, {U'車', 'R'}, {U'硨', 'R'}, {U'俥', 'R'},
        {U'炮', 'C'}, {U'包', 'C'}, {U'砲', 'C'}, {U'兵', 'P'}, {U'卒', 'P'},
    };
    for (const Variant& v : kVariants)
        if (v.ch == c)
            return v.letter;
    return ' ';
}

char DirectionMark(char32_t c) {
    switch (c) {
    case U'进':
    case U'進':
        return '+';
    case U'平':
        return '.';
    case U'退':
        return '-';
    default:
        return ' ';
    }
}

char NumeralLetter(char32_t c) {
    const int i = NumeralIndex(c);
    return i < 0 ? ':' : char('1' + i);
}

} // namespace

std::string MoveToCoord(int move) {
    const int src = MoveSrc(move), dst = MoveDst(move);
    return {char(FileOf(src) + 94), char(60 - RankOf(src)), char(FileOf(dst) + 94),
            char(60 - RankOf(dst))};
}

int CoordToMove(std::string_view text) {
    if (text.size() < 4)
        return 0;
    const int src = SquareOfCoord(text[0], text[1]), dst = SquareOfCoord(text[2], text[3]);
    return src != 0 && dst != 0 ? MoveCode(src, dst) : 0;
}

int GridToMove(std::string_view text) {
    if (text.size() < 5)
        return 0;
    // Character 2 is never read; only the two squares on either side of it count.
    const int src = SquareOfGrid(text[0], text[1]), dst = SquareOfGrid(text[3], text[4]);
    return src != 0 && dst != 0 ? MoveCode(src, dst) : 0;
}

std::string ChineseToLetterCode(std::string_view text) {
    // Only the first four characters count: decoded in place, as this runs for every move read.
    char32_t chars[4];
    size_t at = 0;
    for (char32_t& c : chars) {
        if (at >= text.size())
            return {};
        c = NextUtf8Char(text, at);
    }
    std::string code(4, ' ');
    const int position = IndexIn(kPositionChars, chars[0]);
    // The range test again excludes the terminator at index 9. With a leading position character,
    // the piece comes second and the mark becomes a..e, '+', '.' or '-'; otherwise the piece comes
    // first and a file numeral follows.
    if (position >= 0 && position < 9) {
        code[0] = PieceLetter(chars[1]);
        code[1] = kPositionMarks[position];
    } else {
        code[0] = PieceLetter(chars[0]);
        code[1] = NumeralLetter(chars[1]);
    }
    code[2] = DirectionMark(chars[2]);
    code[3] = NumeralLetter(chars[3]);
    return code;
}

char32_t tcc::NextUtf8Char(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // The lead byte decides the length: below 0x80 one byte, and 0xC0, 0xE0 and 0xF0 start two,
    // three and four bytes. A stray continuation byte, or a sequence that would run past the end,
    // gives U+FFFD and consumes one byte.
    if (extra < 0 || i + size_t(extra) >= text.size()) {
        ++i;
        return U'\uFFFD';
    }
    // Example: C3 A9 has one extra byte; 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += size_t(extra) + 1;
    return c;
}

std::u32string tcc::DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();)
        out += NextUtf8Char(text, i);
    return out;
}
