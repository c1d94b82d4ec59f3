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
        // One byte beyond the bound is held when it is a "\r": the "\n" of its pair may follow.
        const qsizetype room = FMaxLine + 1 - FRest.size();
        FRest.append(piece.first(qMin(room, piece.size())));
        if (piece.size() > room || (FRest.size() > FMaxLine && !FRest.endsWith('\r'))) {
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
