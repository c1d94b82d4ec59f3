#pragma once

#include <QString>
#include <vector>

class TccPosition;

// The move list as text: two move pairs a line, each entry i formatted by i mod 4
// ("%4d. %s", "  %s", "  %4d. %s", "  %s\n"), so that with four-character moves every line is
// 51 GB columns wide. Adding entry i replaces the text from entry i on; removing cuts it there.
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
    int EntryCount() const { return int(FSpans.size()); }
    const TEntrySpan& Span(int index) const { return FSpans[size_t(index - 1)]; }

    // Writes entry index (1-based), dropping the text of index and every later entry first.
    void AddEntry(int index, const QString& chineseText);
    // Drops the text of entry index and every later entry.
    void RemoveFrom(int index);
    // Entries 1..last of the history.
    void Rebuild(const TccPosition& position);
    // The entry whose segment holds the character position, or 0 before the first entry or
    // past the text.
    int EntryAt(int characterPosition) const;

private:
    QString FText;
    std::vector<TEntrySpan> FSpans;
};
