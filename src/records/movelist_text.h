#pragma once

#include <QString>
#include <vector>

class TccPosition;
class TMoveTree;
struct TMoveNode;

// The move list as text: two move pairs a line, each entry i formatted by i mod 4
// ("%4d. %s", "  %s", "  %4d. %s", "  %s\n"), so that with four-character moves every line is
// 51 GB columns wide. Adding entry i replaces the text from entry i on; removing cuts it there.
// A game with comments or variations breaks its main line after such a move: the comment's
// lines follow, indented, then each variation in brackets on lines of its own, indented by its
// depth; the main line goes on at its column on the next line.
class TMoveListText {
public:
    // Where an entry sits in the text, in characters.
    struct TEntrySpan {
        int Start = 0;     // first character of its formatted segment (number and blanks)
        int MoveStart = 0; // first character of the move itself
        int MoveLength = 0;
    };

    static QString FormatEntry(int index, const QString& chineseText);

    const QString& Text() const { return FText; }
    // Entries are the main line's moves.
    int EntryCount() const { return int(FSpans.size()); }
    const TEntrySpan& Span(int index) const { return FSpans[size_t(index - 1)]; }

    // Writes entry index (1-based), dropping the text of index and every later entry first;
    // `node` is the tree's node of that move, when known.
    void AddEntry(int index, const QString& chineseText, const TMoveNode* node = nullptr);
    // Drops the text of entry index and every later entry.
    void RemoveFrom(int index);
    // Entries 1..last of the history.
    void Rebuild(const TccPosition& position);
    // The whole tree: its main line as entries, with its comments, NAGs and variations.
    void Rebuild(const TMoveTree& tree);
    // The entry whose segment holds the character position, or 0 before the first entry or
    // past the text.
    int EntryAt(int characterPosition) const;
    // The node whose move's segment (up to the next move on its line) holds the character
    // position, or nullptr; only for text built with nodes.
    const TMoveNode* NodeAt(int characterPosition) const;
    // Where the node's move sits, or nullptr when the text does not show it.
    const TEntrySpan* SpanOf(const TMoveNode* node) const;

private:
    struct TNodeSpan {
        const TMoveNode* Node = nullptr;
        TEntrySpan Span;
    };
    class TTreeLayout;

    QString FText;
    std::vector<TEntrySpan> FSpans;
    std::vector<TNodeSpan> FNodes; // in the order of the text
};

// The text of a NAG as it follows a move: "!", "?", "!!", "??", "!?", "?!" or "$n".
QString NagText(int nag);
