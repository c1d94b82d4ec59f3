#include "match/match_openings.h"

#include "position/tcc_position.h"
#include "records/record_loader.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

namespace {

// A FEN per line: the board and the side to move; what follows them (EPD operations) is ignored.
void ReadEpd(const QByteArray& bytes, std::vector<TOpening>& openings) {
    for (const QByteArray& raw : bytes.split('\n')) {
        const QList<QByteArray> fields = raw.trimmed().split(' ');
        if (fields.size() < 2)
            continue;
        std::string fen = (fields[0] + ' ' + fields[1]).toStdString();
        TccPosition position;
        if (TccPosition::IsPlayableFen(fen) && position.SetFen(fen))
            openings.push_back({position.GetFen(), {}});
    }
}

// The games of a PGN file: a header line after move text starts the next game.
QList<QByteArray> SplitGames(const QByteArray& bytes) {
    QList<QByteArray> games;
    QByteArray game;
    bool inMoves = false;
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && inMoves) {
            games.append(game);
            game.clear();
            inMoves = false;
        } else if (!trimmed.isEmpty() && !trimmed.startsWith('[')) {
            inMoves = true;
        }
        game += line + '\n';
    }
    if (!game.trimmed().isEmpty())
        games.append(game);
    return games;
}

void ReadPgn(const QByteArray& bytes, const QString& fileName, int plies,
             std::vector<TOpening>& openings) {
    for (const QByteArray& text : SplitGames(bytes)) {
        TccPosition game;
        if (!LoadPgnBytes(text, fileName, game).Ok)
            continue;
        TOpening opening{game.GetFenAt(0), {}};
        const int last = plies > 0 ? std::min(plies, game.LastIndex()) : game.LastIndex();
        for (int i = 1; i <= last; ++i) {
            const THistoryMove& entry = game.m_MoveList[size_t(i)];
            opening.Moves.push_back(tcc::MoveCode(entry.SrcSq, entry.DstSq));
        }
        openings.push_back(std::move(opening));
    }
}

} // namespace

bool LoadOpenings(const TOpeningSource& source, std::vector<TOpening>& openings, QString& error) {
    openings.clear();
    if (source.File.isEmpty()) {
        openings.push_back({std::string(TccPosition::kStartFen), {}});
        return true;
    }
    QFile file(source.File);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(source.File, file.errorString());
        return false;
    }
    const QByteArray bytes = file.read(kMaxRecordBytes);
    const QString format =
        !source.Format.isEmpty() ? source.Format : QFileInfo(source.File).suffix().toLower();
    if (format == u"pgn")
        ReadPgn(bytes, source.File, source.Plies, openings);
    else
        ReadEpd(bytes, openings);
    if (source.Start > 1)
        openings.erase(openings.begin(),
                       openings.begin() +
                           std::min<size_t>(openings.size(), size_t(source.Start - 1)));
    if (openings.empty()) {
        error = QStringLiteral("%1: no opening that can be played").arg(source.File);
        return false;
    }
    if (source.Random)
        std::shuffle(openings.begin(), openings.end(), *QRandomGenerator::global());
    return true;
}
