#include "records/movelist_text.h"

#include "position/tcc_position.h"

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

void TMoveListText::AddEntry(int index, const QString& chineseText) {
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
}

void TMoveListText::RemoveFrom(int index) {
    if (index < 1 || index > EntryCount())
        return;
    FText.truncate(Span(index).Start);
    FSpans.resize(size_t(index - 1));
}

void TMoveListText::Rebuild(const TccPosition& position) {
    FText.clear();
    FSpans.clear();
    for (int i = 1; i <= position.LastIndex(); ++i)
        AddEntry(i, QString::fromStdString(position.m_MoveList[size_t(i)].ChineseText));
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
