#include "records/pgn_tag.h"

namespace pgn_scan {

bool StartsWithTag(std::string_view line, std::string_view upperPrefix) {
    if (line.size() < upperPrefix.size())
        return false;
    for (size_t i = 0; i < upperPrefix.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != upperPrefix[i])
            return false;
    }
    return true;
}

std::optional<std::string_view> TagValue(std::string_view line) {
    const size_t open = line.find('"');
    if (open == std::string_view::npos)
        return std::nullopt;
    const size_t bracket = line.rfind(']');
    const size_t close = line.rfind('"', bracket == std::string_view::npos ? line.npos : bracket);
    if (close == std::string_view::npos || close <= open)
        return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}

} // namespace pgn_scan
