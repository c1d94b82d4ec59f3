#include "analysis/eval_comment.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace {

constexpr std::string_view kOpen = "[%eval ";

// Reads a whole number at `at`, moving past it.
bool ReadNumber(std::string_view text, size_t& at, int& value) {
    const char* begin = text.data() + at;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc() || end == begin)
        return false;
    at += size_t(end - begin);
    return true;
}

// The tag's body, "+0.35/12" or "#-3/12", up to the closing bracket.
std::optional<TEvalTag> ReadBody(std::string_view body) {
    TEvalTag tag;
    size_t at = 0;
    if (!body.empty() && body[0] == '#') {
        tag.RedScore.Mate = true;
        ++at;
    }
    if (at >= body.size() || (body[at] != '+' && body[at] != '-'))
        return std::nullopt;
    const bool negative = body[at++] == '-';
    int whole = 0;
    if (at >= body.size() || body[at] == '-' || !ReadNumber(body, at, whole))
        return std::nullopt;
    int value = whole;
    if (!tag.RedScore.Mate) {
        // Exactly two decimals: the tag is written so, and centipawns read back unchanged.
        if (at + 3 > body.size() || body[at] != '.' || !std::isdigit(uint8_t(body[at + 1])) ||
            !std::isdigit(uint8_t(body[at + 2])))
            return std::nullopt;
        value = whole * 100 + (body[at + 1] - '0') * 10 + (body[at + 2] - '0');
        at += 3;
    }
    tag.RedScore.Value = negative ? -value : value;
    if (at >= body.size() || body[at] != '/')
        return std::nullopt;
    ++at;
    if (at >= body.size() || body[at] == '-' || !ReadNumber(body, at, tag.Depth) ||
        at != body.size())
        return std::nullopt;
    return tag;
}

// Where the first well-formed tag stands, and its length.
std::optional<TEvalTag> FindTag(std::string_view comment, size_t& start, size_t& length) {
    for (size_t from = 0; (start = comment.find(kOpen, from)) != std::string_view::npos;
         from = start + 1) {
        const size_t close = comment.find(']', start);
        if (close == std::string_view::npos)
            return std::nullopt;
        const size_t bodyAt = start + kOpen.size();
        if (auto tag = ReadBody(comment.substr(bodyAt, close - bodyAt))) {
            length = close + 1 - start;
            return tag;
        }
    }
    return std::nullopt;
}

} // namespace

std::string EvalTagText(const TEvalTag& tag) {
    return std::string(kOpen) + ScoreText(tag.RedScore) + '/' + std::to_string(tag.Depth) + ']';
}

std::optional<TEvalTag> ReadEvalTag(std::string_view comment) {
    size_t start = 0;
    size_t length = 0;
    return FindTag(comment, start, length);
}

std::string WithEvalTag(std::string_view comment, const TEvalTag& tag) {
    size_t start = 0;
    size_t length = 0;
    if (FindTag(comment, start, length)) {
        std::string text(comment);
        return text.replace(start, length, EvalTagText(tag));
    }
    if (comment.empty())
        return EvalTagText(tag);
    return EvalTagText(tag) + ' ' + std::string(comment);
}
