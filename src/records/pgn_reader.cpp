#include "records/pgn_reader.h"

#include "position/notation.h"
#include "position/tcc_position.h"
#include "records/pgn_scan.h"

#include <algorithm>
#include <cstdint>

namespace {

// Prefixes of the known tags, in field order; the blank keeps "[RED " from matching RedTeam.
constexpr std::string_view kTagPrefixes[TccPgn::FieldCount] = {
    "[EVENT ",   "[SITE ",  "[DATE ",      "[ROUND ",  "[RED ",
    "[REDTEAM ", "[BLACK ", "[BLACKTEAM ", "[RESULT ", "[FEN ",
};

bool StartsWithUpper(std::string_view line, std::string_view prefix) {
    if (line.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// The same few hundred move texts come back in every game: their answers are remembered in a
// small direct-mapped table (no allocation, bounded whatever the input).
struct TReadableCache {
    static constexpr size_t kSlots = 4096, kMaxKey = 16;
    struct TSlot {
        uint8_t length = 0xFF; // 0xFF: empty
        bool readable = false;
        char key[kMaxKey];
    };
    TSlot slots[kSlots];
};

bool IsReadableMoveUncached(std::string_view move) {
    const std::string code = ChineseToLetterCode(move);
    return code.size() == 4 && code.find_first_of(" :") == std::string::npos;
}

bool IsReadableMove(std::string_view move) {
    if (move.size() > TReadableCache::kMaxKey)
        return IsReadableMoveUncached(move);
    thread_local TReadableCache cache;
    uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : move)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    TReadableCache::TSlot& slot = cache.slots[hash % TReadableCache::kSlots];
    if (slot.length == move.size() && std::equal(move.begin(), move.end(), slot.key))
        return slot.readable;
    slot.readable = IsReadableMoveUncached(move);
    slot.length = uint8_t(move.size());
    std::copy(move.begin(), move.end(), slot.key);
    return slot.readable;
}

} // namespace

void TccPgn::ReadHeader(std::string_view line, TccPosition& target) {
    for (int field = 0; field < FieldCount; ++field) {
        if (!StartsWithUpper(line, kTagPrefixes[field]))
            continue;
        const size_t open = line.find('"');
        if (open == std::string_view::npos)
            return;
        const size_t close = line.find('"', open + 1);
        if (close == std::string_view::npos)
            return;
        m_Fields[size_t(field)] = std::string(line.substr(open + 1, close - open - 1));
        if (field == Fen) {
            // A start the game could never reach (a king missing, a piece off its points, the
            // side not to move in check) is refused like an unreadable one: engines fail on it.
            std::string fen = m_Fields[Fen];
            m_FenRefused = !TccPosition::IsPlayableFen(fen) || !target.SetFen(m_Fields[Fen]);
        }
        return;
    }
}

void TccPgn::Read(const std::vector<std::string_view>& lines, TccPosition& target) {
    // Most records have a move pair a line; fewer reallocations of the large entries.
    target.m_MoveList.reserve(target.m_MoveList.size() + std::min<size_t>(2 * lines.size(), 512));
    pgn_scan::Scan(
        lines, [&](std::string_view line) { ReadHeader(line, target); },
        [&](std::string_view move) {
            THistoryMove entry;
            entry.CoordText.clear();
            entry.ChineseText = std::string(move);
            target.m_MoveList.push_back(std::move(entry));
        });
}

int CountReadableMoves(std::string_view utf8) {
    int count = 0;
    pgn_scan::Scan(
        SplitLines(utf8), [](std::string_view) {},
        [&](std::string_view move) { count += IsReadableMove(move) ? 1 : 0; });
    return count;
}

std::string DecodePgnBytes(const QByteArray& bytes, TRecordEncoding* encoding) {
    auto chosen = [&](TRecordEncoding which, std::string text) {
        if (encoding)
            *encoding = which;
        return text;
    };
    if (IsValidUtf8(std::string_view(bytes.constData(), size_t(bytes.size()))))
        return chosen(TRecordEncoding::Utf8, DecodeAs(bytes, TRecordEncoding::Utf8));
    std::string gb = DecodeAs(bytes, TRecordEncoding::Gb18030);
    std::string big5 = DecodeAs(bytes, TRecordEncoding::Big5);
    if (CountReadableMoves(big5) > CountReadableMoves(gb))
        return chosen(TRecordEncoding::Big5, std::move(big5));
    return chosen(TRecordEncoding::Gb18030, std::move(gb));
}
