#include "records/pgn_tree_reader.h"

#include "position/notation.h"
#include "position/tcc_position.h"
#include "records/pgn_reader.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kLineBlanks = " \t\v\f";

// A comment as it reads back once written: each line trimmed as the scanner trims lines, empty
// lines dropped, and without zero-width no-break spaces (byte-order marks), which the GB18030
// decoder of the written file may drop.
std::string NormalComment(std::string text) {
    for (size_t mark; (mark = text.find("\xEF\xBB\xBF")) != std::string::npos;)
        text.erase(mark, 3);
    std::string normal;
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line = std::string_view(text).substr(at, end - at);
        const size_t first = line.find_first_not_of(kLineBlanks);
        if (first != std::string_view::npos) {
            line = line.substr(first, line.find_last_not_of(kLineBlanks) - first + 1);
            normal.append(normal.empty() ? "" : "\n").append(line);
        }
        at = end + 1;
    }
    return normal;
}

} // namespace

// One line being read: the main line (level 0, played on the reader's target) or an open
// variation with its own board.
struct TPgnTreeBuilder::TLevel {
    TMoveNode* Node = nullptr;          // the line's last move, or where its first move goes
    int Ply = 0;                        // of Node
    bool Moved = false;                 // the line has a move of its own
    bool Dead = false;                  // cut or skipped: everything up to its end is dropped
    std::unique_ptr<TccPosition> Board; // a variation's position after its last move
    std::string PendingComment;         // read before the variation's first move
};

TPgnTreeBuilder::TPgnTreeBuilder(TMoveTree& tree) : FTree(tree) {
    FLevels.push_back(std::make_unique<TLevel>());
    FLevels.back()->Node = tree.Root();
}

TPgnTreeBuilder::~TPgnTreeBuilder() = default;

void TPgnTreeBuilder::AddNode(TLevel& level, int move, const std::string& text, int nag) {
    if (!TMoveTree::FindChild(level.Node, move))
        ++FNodes;
    level.Node = FTree.AddMove(level.Node, move, text);
    ++level.Ply;
    level.Moved = true;
    if (!level.PendingComment.empty())
        AttachComment(level, std::exchange(level.PendingComment, {}));
    if (nag != 0)
        level.Node->Nags.push_back(uint8_t(nag));
}

void TPgnTreeBuilder::MainMove(const TccPosition& game, int nag) {
    const THistoryMove& entry = game.m_MoveList.back();
    TLevel& level = *FLevels.front();
    AddNode(level, tcc::MoveCode(entry.SrcSq, entry.DstSq), entry.ChineseText, nag);
    // A variation may have played the main move first: the main line stays the first child.
    auto& siblings = level.Node->Parent->Children;
    if (siblings.front().get() != level.Node) {
        const auto at = std::find_if(siblings.begin(), siblings.end(),
                                     [&](const auto& child) { return child.get() == level.Node; });
        std::rotate(siblings.begin(), at, at + 1);
    }
}

void TPgnTreeBuilder::VariationMove(std::string_view text, int nag) {
    TLevel& level = Top();
    if (level.Dead)
        return;
    if (FNodes >= kMaxNodes || level.Ply >= TccPgn::kMaxPlies) {
        level.Dead = true;
        return;
    }
    TccPosition& board = *level.Board;
    const int move = board.LetterCodeToMove(ChineseToLetterCode(text));
    if (move == 0 || !board.RecordMove(move)) {
        level.Dead = true;
        return;
    }
    AddNode(level, move, board.m_MoveList.back().ChineseText, nag);
}

void TPgnTreeBuilder::Nag(int nag) {
    TLevel& level = Top();
    if (!level.Dead && level.Moved)
        level.Node->Nags.push_back(uint8_t(nag));
}

void TPgnTreeBuilder::Comment(std::string_view text) {
    if (Top().Dead)
        return;
    // Only a ";" comment can hold a "}"; it is kept full width, as the writer writes it in braces.
    for (size_t brace; (brace = text.find('}')) != std::string_view::npos;) {
        FComment.append(text.substr(0, brace)).append("｝");
        text.remove_prefix(brace + 1);
    }
    FComment += text;
}

void TPgnTreeBuilder::CommentEnd() {
    std::string text = NormalComment(std::exchange(FComment, {}));
    TLevel& level = Top();
    if (text.empty() || level.Dead)
        return;
    if (level.Moved || !InVariation())
        AttachComment(level, std::move(text));
    else
        level.PendingComment += (level.PendingComment.empty() ? "" : "\n") + text;
}

void TPgnTreeBuilder::AttachComment(TLevel& level, std::string text) {
    std::string& comment = level.Node->Comment;
    if (comment.empty())
        comment = std::move(text);
    else
        comment += "\n" + text;
}

void TPgnTreeBuilder::Open(const TccPosition& game) {
    const TLevel& line = Top();
    // Inside a skipped line only the depth is counted, so that "((((..." costs no memory.
    if (line.Dead && InVariation()) {
        ++FSkippedDepth;
        return;
    }
    auto level = std::make_unique<TLevel>();
    level->Dead = line.Dead || !line.Moved || int(FLevels.size()) > kMaxDepth;
    if (!level->Dead) {
        // The variation replaces the line's last move: it starts where that move was made.
        const TccPosition& from = line.Board ? *line.Board : game;
        level->Node = line.Node->Parent;
        level->Ply = line.Ply - 1;
        level->Board = std::make_unique<TccPosition>();
        level->Dead = !level->Board->SetFen(from.GetFenAt(from.LastIndex() - 1));
    }
    FLevels.push_back(std::move(level));
}

void TPgnTreeBuilder::Close() {
    if (FSkippedDepth > 0)
        --FSkippedDepth;
    else if (InVariation())
        FLevels.pop_back();
}

void TPgnTreeBuilder::Finish() {
    TMoveNode* last = FLevels.front()->Node;
    while (!last->Children.empty())
        FTree.Remove(last->Children.back().get());
}
