#include "records/pgn_scan.h"

namespace pgn_scan {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\v\f";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view MoveOfToken(std::string_view token) {
    int width = GbWidth(token);
    if (width > kMoveWidth) {
        const size_t dot = token.find('.');
        if (dot == std::string_view::npos)
            return {};
        token.remove_prefix(dot + 1);
        width = GbWidth(token);
    }
    return width == kMoveWidth ? token : std::string_view{};
}

bool EndsReading(std::string_view token) {
    return token == "*" || token == "1-0" || token == "0-1" || token == "1/2-1/2" ||
           token.front() == '[';
}

} // namespace pgn_scan
