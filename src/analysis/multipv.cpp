#include "analysis/multipv.h"

namespace {

// The "max" of an option line "option name MultiPV type spin ... max N"; 0 for other lines.
int MultiPvMaximum(const QString& line) {
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 5 || words[0] != u"option" || words[1] != u"name" ||
        words[2].compare(QStringLiteral("multipv"), Qt::CaseInsensitive) != 0 ||
        words[3] != u"type" || words[4] != u"spin")
        return 0;
    const qsizetype at = words.indexOf(QStringLiteral("max"));
    if (at < 0 || at + 1 >= words.size())
        return 0;
    bool ok = false;
    const int maximum = words[at + 1].toInt(&ok);
    return ok && maximum > 0 ? maximum : 0;
}

} // namespace

void TMultiPvOffer::Read(const QStringList& lines) {
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("option "))) {
            if (const int maximum = MultiPvMaximum(line); maximum > 0)
                FSeen = maximum;
        } else if (line.startsWith(QStringLiteral("uciok"))) {
            FMaximum = FSeen;
            FSeen = 0;
        }
    }
}
