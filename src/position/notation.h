#pragma once

#include <string>
#include <string_view>

// Move texts that need no position: coordinates ("h2e2"), the grid form of MXQ records
// ("7C-4C") and Chinese text turned into the four-letter code ("炮二平五" -> "C2.5").
// Chinese text is UTF-8.

// Coordinates of a move code: file letter a..i and rank digit 0..9 (0 is Red's back rank).
std::string MoveToCoord(int move);
// The move code of four coordinate characters, or 0 when they are no board squares.
int CoordToMove(std::string_view text);
// The move code of a five-character grid-form move, or 0 when it names no board squares.
int GridToMove(std::string_view text);
// Letter code of the first four characters of a Chinese move text. Unknown characters turn into
// a blank (piece, direction) or ':' (numeral); text of fewer than four characters gives "".
std::string ChineseToLetterCode(std::string_view text);

namespace tcc {

// The program's own notation words, UTF-8.
constexpr std::string_view kRedPieceNames[7] = {"帅", "仕", "相", "马", "车", "炮", "兵"};
constexpr std::string_view kBlackPieceNames[7] = {"将", "士", "象", "马", "车", "炮", "卒"};
constexpr std::string_view kRedNumerals[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr std::string_view kBlackNumerals[9] = {"１", "２", "３", "４", "５",
                                                "６", "７", "８", "９"};
constexpr std::string_view kPositionWords[3] = {"前", "中", "后"};
constexpr std::string_view kDirectionWords[3] = {"进", "退", "平"}; // advance, retreat, traverse

// Code points of a UTF-8 text; a broken sequence gives U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// The code point at byte `i` of a non-empty rest of `text` (U+FFFD for a broken sequence, one
// byte long); moves `i` past it.
char32_t NextUtf8Char(std::string_view text, size_t& i);

} // namespace tcc
