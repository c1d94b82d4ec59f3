#pragma once

#include "analysis/win_chance.h"

#include <optional>
#include <string>
#include <string_view>

// The engine's verdict on a position as a record keeps it in the comment of the move that led
// there (the root's comment for the start position): "[%eval +0.35/12]" is 0.35 pawns for Red
// at depth 12, "[%eval #-3/20]" Black mates in 3. Scores are from Red's view, so that the
// record reads the same whoever is to move.
struct TEvalTag {
    TEvalScore RedScore;
    int Depth = 0;
    bool operator==(const TEvalTag&) const = default;
};

std::string EvalTagText(const TEvalTag& tag);
// The first well-formed tag of a comment; a tag that does not parse is ignored.
std::optional<TEvalTag> ReadEvalTag(std::string_view comment);
// The comment with its tag replaced by `tag`, or `tag` put in front of the text there.
std::string WithEvalTag(std::string_view comment, const TEvalTag& tag);
