#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Turns the engine's output, read in arbitrary chunks, into complete lines. A line ends at "\n";
// a "\r" right before it is dropped, also when the two arrive in different reads, while a lone
// "\r" stays in the text. Empty lines are kept; an unfinished line waits for the next read. A line
// longer than the bound is cut at the bound and the rest of it, up to its line end, is dropped,
// so one runaway line can neither stall the reader nor grow memory without limit.
class TLineAssembler {
public:
    static constexpr qsizetype kDefaultMaxLine = 1 << 20;

    explicit TLineAssembler(qsizetype maxLine = kDefaultMaxLine) : FMaxLine(maxLine) {}

    // Adds one read and returns the lines it completed, in order.
    QList<QByteArray> Feed(QByteArrayView chunk);
    // The text of the unfinished line, as received so far.
    const QByteArray& Rest() const { return FRest; }
    // Returns the unfinished line as a last line (for an engine that ended without a line end,
    // a trailing "\r" dropped) and forgets it.
    QByteArray TakeRest();
    void Clear();

private:
    void Append(QList<QByteArray>& lines, QByteArrayView piece, bool lineEnd);

    qsizetype FMaxLine;
    QByteArray FRest;
    bool FDiscarding = false; // inside an overlong line that has been cut already
};
