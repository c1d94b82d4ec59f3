#include "records/pgn_reader.h"

#include "position/notation.h"
#include "position/tcc_position.h"
#include "records/pgn_tag.h"
#include "records/pgn_tree_reader.h"

namespace {

// Prefixes of the known tags, in field order; the blank keeps "[RED " from matching RedTeam.
constexpr std::string_view kTagPrefixes[TccPgn::FieldCount] = {
    "[EVENT ",   "[SITE ",  "[DATE ",      "[ROUND ",  "[RED ",
    "[REDTEAM ", "[BLACK ", "[BLACKTEAM ", "[RESULT ", "[FEN ",
};

} // namespace

TccPgn::TccPgn() = default;
TccPgn::~TccPgn() = default;
TccPgn::TccPgn(TccPgn&&) noexcept = default;
TccPgn& TccPgn::operator=(TccPgn&&) noexcept = default;

void TccPgn::SetTree(TMoveTree* tree) {
    FTree = tree ? std::make_unique<TPgnTreeBuilder>(*tree) : nullptr;
}

void TccPgn::FinishTree() {
    if (FTree)
        FTree->Finish();
}

// The annotated reading: the main line's moves go to the target as in a plain reading, the rest
// to the tree.
struct TccPgn::TTreeHandler {
    static constexpr bool kAnnotations = true;
    TccPgn& Pgn;
    TccPosition& Target;
    TPgnTreeBuilder& Tree;

    void Header(std::string_view line) { Pgn.ReadHeader(line, Target); }
    bool Move(std::string_view move, int nag) {
        if (Tree.InVariation()) {
            Tree.VariationMove(move, nag);
            return true;
        }
        if (!Pgn.PlayMove(move, Target))
            return false;
        Tree.MainMove(Target, nag);
        return true;
    }
    void Nag(int nag) { Tree.Nag(nag); }
    void Comment(std::string_view text) { Tree.Comment(text); }
    void CommentEnd() { Tree.CommentEnd(); }
    void Open() { Tree.Open(Target); }
    void Close() { Tree.Close(); }
};

void TccPgn::ReadHeader(std::string_view line, TccPosition& target) {
    for (int field = 0; field < FieldCount; ++field) {
        if (!pgn_scan::StartsWithTag(line, kTagPrefixes[field]))
            continue;
        const std::optional<std::string_view> value = pgn_scan::TagValue(line);
        if (!value)
            return;
        m_Fields[size_t(field)] = std::string(*value);
        if (field == Fen) {
            // A start the game could never reach (a king missing, a piece off its points, the
            // side not to move in check) is refused like an unreadable one: engines fail on it.
            std::string fen = m_Fields[Fen];
            m_FenRefused = !TccPosition::IsPlayableFen(fen) || !target.SetFen(m_Fields[Fen]);
        }
        return;
    }
}

bool TccPgn::PlayMove(std::string_view text, TccPosition& target) {
    ++m_MovesRead;
    // Moves after a refused start would be read on a board that is not the record's.
    if (m_FenRefused)
        return false;
    if (target.LastIndex() >= kMaxPlies) {
        m_TooLong = true;
        m_CutText = std::string(text);
        return false;
    }
    const int move = target.LetterCodeToMove(ChineseToLetterCode(text));
    if (move != 0 && target.RecordMove(move))
        return true;
    m_CutText = std::string(text);
    m_CutIllegal = move != 0;
    return false;
}

bool TccPgn::ReadLine(std::string_view line, TccPosition& target) {
    if (FTree) {
        TTreeHandler handler{*this, target, *FTree};
        return FScanner.Read(line, handler);
    }
    return FScanner.Line(
        line, [&](std::string_view header) { ReadHeader(header, target); },
        [&](std::string_view move) { return PlayMove(move, target); });
}

void TccPgn::Read(const std::vector<std::string_view>& lines, TccPosition& target) {
    for (const std::string_view line : lines)
        if (!ReadLine(line, target))
            return;
}
