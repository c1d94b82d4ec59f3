#include "match/match_pgn.h"

#include "match/match_game.h"
#include "records/pgn_writer.h"

#include <QDate>

namespace {

QString Tag(const char* name, const QString& value) {
    QString text = value;
    text.replace(u'"', u'\'');
    return QStringLiteral("[%1 \"%2\"]").arg(QLatin1String(name), text);
}

QString NoteText(const TMoveNote& note) {
    if (note.Depth == 0)
        return QString();
    return QStringLiteral(" {%1%2/%3}")
        .arg(note.Score >= 0 ? QStringLiteral("+") : QString())
        .arg(note.Score)
        .arg(note.Depth);
}

} // namespace

QString MatchGamePgn(const TMatchGame& game, const TMatchGameTags& tags) {
    TccPosition position = game.Position();
    position.m_Event = tags.Event.toStdString();
    position.m_Site = "Tessaly";
    position.m_Date = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")).toStdString();
    position.m_Round = tags.Round.toStdString();
    position.m_Red = tags.Red.toStdString();
    position.m_Black = tags.Black.toStdString();
    QStringList lines;
    for (const QString& line : PgnLines(position, TPgnLayout::AutoSave)) {
        if (line.isEmpty())
            break;
        lines << line;
    }
    const int last = position.LastIndex();
    lines << Tag("Termination", game.Termination()) << Tag("TimeControl", tags.TimeControl)
          << Tag("PlyCount", QString::number(last)) << QString();

    QString moves;
    const int opening = game.OpeningPlies();
    for (int ply = 1; ply <= last; ++ply) {
        if (ply % 2 == 1)
            moves += QStringLiteral("%1. ").arg((ply + 1) / 2);
        moves += QString::fromStdString(position.m_MoveList[size_t(ply)].ChineseText);
        if (ply <= opening)
            moves += ply == opening ? QStringLiteral(" {book}") : QString();
        else if (size_t(ply - opening - 1) < game.Notes().size())
            moves += NoteText(game.Notes()[size_t(ply - opening - 1)]);
        moves += ply % 2 == 0 || ply == last ? QStringLiteral("\n") : QStringLiteral(" ");
    }
    lines << moves + QString::fromStdString(position.m_Result) << QString();
    return lines.join(u'\n') + u'\n';
}
