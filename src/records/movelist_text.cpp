#include "records/movelist_text.h"

#include "position/tcc_position.h"
#include "records/move_tree.h"

#include <algorithm>

namespace {

// Moves a line of a variation holds before it goes on at the next line.
constexpr int kVariationMovesPerLine = 4;

QString Blanks(int count) {
    return QString(std::max(count, 0), u' ');
}

int MoveNumber(int ply) {
    return (ply + 1) / 2;
}

QString MoveWithNags(const TMoveNode& node) {
    QString text = QString::fromStdString(node.Text);
    for (const uint8_t nag : node.Nags)
        text += nag <= 6 ? NagText(nag) : u' ' + NagText(nag);
    return text;
}

} // namespace

QString NagText(int nag) {
    static const char* const kGlyphs[] = {"", "!", "?", "!!", "??", "!?", "?!"};
    if (nag >= 1 && nag <= 6)
        return QLatin1String(kGlyphs[nag]);
    return QStringLiteral("$%1").arg(nag);
}

// Writes a tree: the main line in the columns of the plain list, broken after a move with a
// comment or variations; variations one below the other, each deeper one further indented.
// Nesting is followed with a stack of its own, so that deep records never exhaust the stack.
class TMoveListText::TTreeLayout {
public:
    explicit TTreeLayout(TMoveListText& out) : F(out) {}

    void Write(const TMoveTree& tree) {
        F.FText.clear();
        F.FSpans.clear();
        F.FNodes.clear();
        CommentLines(tree.Root()->Comment, 0);
        FPending.push_back({tree.Root()->MainChild(), 0, false});
        while (!FPending.empty()) {
            const TLine line = FPending.back();
            FPending.pop_back();
            WriteLine(line);
        }
    }

private:
    struct TLine {
        const TMoveNode* First; // nullptr: only the closing bracket is left
        int Depth;              // 0 for the main line
        bool Opens;             // the variation's first line, which begins with a bracket
    };

    void WriteLine(const TLine& line) {
        if (line.Depth > 0) {
            StartVariationLine(line.Depth);
            if (line.Opens)
                F.FText += u'(';
        }
        for (const TMoveNode* node = line.First; node; node = node->MainChild()) {
            if (line.Depth == 0)
                MainMove(*node);
            else
                VariationMove(*node, line.Depth);
            const bool branches = node->IndexInParent() == 0 && node->Parent->Children.size() > 1;
            if (node->Comment.empty() && !branches)
                continue;
            EndLine();
            CommentLines(node->Comment, line.Depth);
            if (branches) {
                // Its variations first, then the rest of this line.
                if (node->MainChild() || line.Depth > 0)
                    FPending.push_back({node->MainChild(), line.Depth, false});
                const auto& siblings = node->Parent->Children;
                for (size_t i = siblings.size(); i-- > 1;)
                    FPending.push_back({siblings[i].get(), line.Depth + 1, true});
                return;
            }
            if (node->MainChild() && line.Depth > 0)
                StartVariationLine(line.Depth);
        }
        if (line.Depth == 0)
            return; // the end of the text, which ends as the plain list does
        if (!FLineOpen)
            StartVariationLine(line.Depth);
        F.FText += u')';
        EndLine();
    }

    void MainMove(const TMoveNode& node) {
        const int ply = node.Ply();
        if (!FLineOpen) {
            // Going on after a break: blanks (and the pair's number) for the entries before.
            const QString number = QStringLiteral("%1. ").arg(MoveNumber(ply), 4);
            if (ply % 4 == 2)
                F.FText += number + Blanks(8);
            else if (ply % 4 == 3)
                F.FText += Blanks(24);
            else if (ply % 4 == 0)
                F.FText += Blanks(26) + number + Blanks(8);
        }
        const QString move = QString::fromStdString(node.Text);
        const QString shown = MoveWithNags(node);
        const QString formatted = FormatEntry(ply, shown);
        TEntrySpan span;
        span.Start = int(F.FText.size());
        span.MoveStart = span.Start + int(formatted.size() - shown.size()) - (ply % 4 == 0 ? 1 : 0);
        span.MoveLength = int(move.size());
        F.FText += formatted;
        FLineOpen = ply % 4 != 0;
        F.FSpans.push_back(span);
        F.FNodes.push_back({&node, span});
    }

    void VariationMove(const TMoveNode& node, int depth) {
        const int ply = node.Ply();
        if (FMovesOnLine == kVariationMovesPerLine) {
            EndLine();
            StartVariationLine(depth);
        }
        TEntrySpan span;
        span.Start = int(F.FText.size());
        if (FMovesOnLine > 0)
            F.FText += u' ';
        if (ply % 2 == 1)
            F.FText += QStringLiteral("%1. ").arg(MoveNumber(ply));
        else if (FMovesOnLine == 0)
            F.FText += QStringLiteral("%1... ").arg(MoveNumber(ply));
        span.MoveStart = int(F.FText.size());
        span.MoveLength = int(node.Text.empty() ? 0 : QString::fromStdString(node.Text).size());
        F.FText += MoveWithNags(node);
        ++FMovesOnLine;
        F.FNodes.push_back({&node, span});
    }

    void StartVariationLine(int depth) {
        F.FText += Blanks(2 + 4 * depth);
        FLineOpen = true;
        FMovesOnLine = 0;
    }

    void CommentLines(const std::string& comment, int depth) {
        if (comment.empty())
            return;
        const QStringList lines = QString::fromStdString(comment).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines)
            F.FText += Blanks(6 + 4 * depth) + line.trimmed() + u'\n';
    }

    void EndLine() {
        if (FLineOpen)
            F.FText += u'\n';
        FLineOpen = false;
        FMovesOnLine = 0;
    }

    TMoveListText& F;
    std::vector<TLine> FPending;
    bool FLineOpen = false;
    int FMovesOnLine = 0;
};

QString TMoveListText::FormatEntry(int index, const QString& chineseText) {
    const QString number = QStringLiteral("%1. ").arg(index / 2 + 1, 4);
    switch (index % 4) {
    case 1:
        return number + chineseText;
    case 2:
        return QStringLiteral("  ") + chineseText;
    case 3:
        return QStringLiteral("  ") + number + chineseText;
    default:
        return QStringLiteral("  ") + chineseText + u'\n';
    }
}

void TMoveListText::AddEntry(int index, const QString& chineseText, const TMoveNode* node) {
    if (index < 1)
        return;
    RemoveFrom(index);
    // An entry beyond the end follows directly: the list never has holes.
    const int at = EntryCount() + 1;
    const QString formatted = FormatEntry(at, chineseText);
    TEntrySpan span;
    span.Start = int(FText.size());
    span.MoveLength = int(chineseText.size());
    span.MoveStart = span.Start + int(formatted.size()) - span.MoveLength - (at % 4 == 0 ? 1 : 0);
    FText += formatted;
    FSpans.push_back(span);
    FNodes.push_back({node, span});
}

void TMoveListText::RemoveFrom(int index) {
    if (index < 1 || index > EntryCount())
        return;
    FText.truncate(Span(index).Start);
    FSpans.resize(size_t(index - 1));
    // Entries are added one by one only to a plain line, whose nodes are its entries.
    FNodes.resize(std::min(FNodes.size(), size_t(index - 1)));
}

void TMoveListText::Rebuild(const TccPosition& position) {
    FText.clear();
    FSpans.clear();
    FNodes.clear();
    for (int i = 1; i <= position.LastIndex(); ++i)
        AddEntry(i, QString::fromStdString(position.m_MoveList[size_t(i)].ChineseText));
}

void TMoveListText::Rebuild(const TMoveTree& tree) {
    TTreeLayout(*this).Write(tree);
}

int TMoveListText::EntryAt(int characterPosition) const {
    if (characterPosition < 0 || characterPosition > int(FText.size()))
        return 0;
    int found = 0;
    for (int i = 1; i <= EntryCount(); ++i) {
        if (Span(i).Start > characterPosition)
            break;
        found = i;
    }
    return found;
}

const TMoveNode* TMoveListText::NodeAt(int characterPosition) const {
    if (characterPosition < 0 || characterPosition > int(FText.size()))
        return nullptr;
    const auto after =
        std::upper_bound(FNodes.begin(), FNodes.end(), characterPosition,
                         [](int at, const TNodeSpan& node) { return at < node.Span.Start; });
    if (after == FNodes.begin())
        return nullptr;
    const TNodeSpan& found = *std::prev(after);
    // The segment ends where the next move starts or with its line.
    const qsizetype lineEnd = FText.indexOf(u'\n', found.Span.MoveStart);
    int end = lineEnd < 0 ? int(FText.size()) + 1 : int(lineEnd) + 1;
    if (after != FNodes.end())
        end = std::min(end, after->Span.Start);
    return characterPosition < end ? found.Node : nullptr;
}

const TMoveListText::TEntrySpan* TMoveListText::SpanOf(const TMoveNode* node) const {
    for (const TNodeSpan& shown : FNodes)
        if (shown.Node == node && node != nullptr)
            return &shown.Span;
    return nullptr;
}
