#include "match/match_openings.h"

#include "book/open_books.h"
#include "config/program_folders.h"
#include "position/tcc_position.h"
#include "records/record_loader.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <set>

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

constexpr uint64_t kBookSeed = 1;
constexpr int kBookDraws = 8; // attempts at a line not drawn before

// One line of up to `depth` plies from the start position; false with `error` when the book
// fails to answer.
bool WalkBook(TOpenBooks& books, int depth, TOpening& opening, QString& error) {
    TccPosition position;
    position.SetFen(std::string(TccPosition::kStartFen));
    opening = {position.GetFen(), {}};
    for (int ply = 0; ply < depth; ++ply) {
        if (const QString message = books.LookupBookMoves(position); !message.isEmpty()) {
            error = message;
            return false;
        }
        if (!books.BusyBook().isEmpty()) {
            error = QStringLiteral("%1: the book is locked by another program").arg(books.BusyBook());
            return false;
        }
        const int move = books.ChooseBookMove(position);
        if (move == 0 || !position.RecordMove(move))
            break;
        opening.Moves.push_back(move);
    }
    return true;
}

bool ReadBook(const TOpeningSource& source, int count, std::vector<TOpening>& openings,
              QString& error) {
    TOpenBooks books;
    if (const QString message = books.OpenBook(TBookRole::General, source.Book);
        !message.isEmpty()) {
        error = message;
        return false;
    }
    books.SetKeepReading(true);
    books.SetVariety(true);
    books.SeedVariety(source.Random ? QRandomGenerator::global()->generate64() : kBookSeed);
    std::set<std::vector<int>> drawn;
    for (int i = 0; i < count; ++i) {
        TOpening opening;
        for (int attempt = 0; attempt < kBookDraws; ++attempt) {
            if (!WalkBook(books, source.Depth, opening, error))
                return false;
            if (drawn.insert(opening.Moves).second)
                break;
        }
        openings.push_back(std::move(opening));
    }
    return true;
}

} // namespace

QString ShippedBook(const QString& programFolder) {
    const QString path =
        TProgramFolders::Resolve(programFolder).FindShared(TOpenBooks::kGeneralFile);
    return QFileInfo(path).isFile() ? path : QString();
}

bool LoadOpenings(const TOpeningSource& source, int count, std::vector<TOpening>& openings,
                  QString& error) {
    openings.clear();
    if (!source.Book.isEmpty()) {
        if (!ReadBook(source, std::max(count, 1) + source.Start - 1, openings, error))
            return false;
        openings.erase(openings.begin(), openings.begin() + (source.Start - 1));
        return true;
    }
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
