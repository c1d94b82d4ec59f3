#include "engine/line_assembler.h"

QList<QByteArray> TLineAssembler::Feed(QByteArrayView chunk) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < chunk.size()) {
        const qsizetype end = chunk.indexOf('\n', start);
        if (end < 0) {
            Append(lines, chunk.sliced(start), false);
            break;
        }
        Append(lines, chunk.sliced(start, end - start), true);
        start = end + 1;
    }
    return lines;
}

void TLineAssembler::Append(QList<QByteArray>& lines, QByteArrayView piece, bool lineEnd) {
    if (!FDiscarding) {
        // Keep one byte beyond the bound: it may be the "\r" of a "\r\n" that is dropped anyway.
        const qsizetype room = FMaxLine + 1 - FRest.size();
        FRest.append(piece.first(qMin(room, piece.size())));
        if (FRest.size() > FMaxLine && !(lineEnd && FRest.size() == FMaxLine + 1 &&
                                          FRest.endsWith('\r'))) {
            FRest.truncate(FMaxLine);
            lines.append(FRest);
            FRest.clear();
            FDiscarding = true;
        }
    }
    if (!lineEnd)
        return;
    if (FDiscarding) {
        FDiscarding = false;
        return;
    }
    if (FRest.endsWith('\r'))
        FRest.chop(1);
    lines.append(FRest);
    FRest.clear();
}

QByteArray TLineAssembler::TakeRest() {
    QByteArray rest = FRest;
    if (rest.endsWith('\r'))
        rest.chop(1);
    FRest.clear();
    FDiscarding = false;
    return rest;
}

void TLineAssembler::Clear() {
    FRest.clear();
    FDiscarding = false;
}
