#pragma once

#include <optional>
#include <string_view>

// The pieces of a PGN header line that every reader of tags shares.
namespace pgn_scan {

// Whether the line starts with `upperPrefix` (upper-case ASCII, e.g. "[EVENT "), in any case.
bool StartsWithTag(std::string_view line, std::string_view upperPrefix);

// The tag's value: from the first quote to the last quote before the closing bracket, so that a
// value holding a quote (written as it is) comes back whole. None without two such quotes.
std::optional<std::string_view> TagValue(std::string_view line);

} // namespace pgn_scan
