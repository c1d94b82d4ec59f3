// Book lookup speed: microseconds per lookup of a position found under its own key, then of
// one found only under its mirror key (two selects), over a book built here from seeded random
// games. Usage: book_bench [GAMES [PLIES]]   (defaults 1000, 40)

#include "book/book_schema.h"
#include "book/open_books.h"
#include "position/position_key.h"
#include "position/tcc_position.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// The FEN of the left-right mirror image: each rank read backwards.
std::string MirrorFen(const std::string& fen) {
    const size_t blank = fen.find(' ');
    std::string board = fen.substr(0, blank), out;
    size_t begin = 0;
    while (begin <= board.size()) {
        size_t end = board.find('/', begin);
        if (end == std::string::npos)
            end = board.size();
        std::string rank = board.substr(begin, end - begin);
        std::reverse(rank.begin(), rank.end());
        out += rank;
        if (end < board.size())
            out += '/';
        begin = end + 1;
    }
    return out + fen.substr(blank);
}

// Seeded random games: the FEN before each move, and the book rows they make.
struct TGames {
    std::vector<std::string> Fens;
    std::map<std::pair<std::string, int>, int> Rows; // (key, move) -> count
};

TGames PlayGames(int games, int plies) {
    TGames out;
    std::mt19937 random(20261213);
    for (int g = 0; g < games; ++g) {
        TccPosition position;
        position.SetFen(TccPosition::kStartFen);
        for (int ply = 0; ply < plies; ++ply) {
            TLegalMoves moves;
            position.GenerateLegalMoves(moves);
            if (moves.Count == 0)
                break;
            const int move = moves.Moves[random() % unsigned(moves.Count)];
            const TPositionKeys keys = ComputePositionKeys(position.m_Pieces, position.m_Side);
            out.Fens.push_back(position.GetFen());
            ++out.Rows[{KeyToText(keys.Key), move}];
            position.RecordMove(move);
        }
    }
    return out;
}

bool WriteBook(const QString& path, const TGames& games) {
    bool ok = false;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(path);
        ok = db.open() && CreateBookTables(db).isEmpty() && db.transaction();
        QSqlQuery insert(db);
        ok = ok && insert.prepare(book_sql::kInsert);
        for (const auto& [row, count] : games.Rows) {
            if (!ok)
                break;
            insert.bindValue(QStringLiteral(":pkey"), QString::fromStdString(row.first));
            insert.bindValue(QStringLiteral(":move"), row.second);
            insert.bindValue(QStringLiteral(":score"), 2 * count);
            insert.bindValue(QStringLiteral(":win"), count);
            insert.bindValue(QStringLiteral(":draw"), 0);
            insert.bindValue(QStringLiteral(":lost"), 0);
            insert.bindValue(QStringLiteral(":enable"), 1);
            insert.bindValue(QStringLiteral(":flag"), kBookFlag);
            ok = insert.exec();
        }
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return ok;
}

// Mean microseconds per lookup over the positions; rows counts the rows found.
double TimeLookups(TOpenBooks& books, const std::vector<TccPosition>& positions, size_t& rows) {
    rows = 0;
    QElapsedTimer timer;
    timer.start();
    for (const TccPosition& position : positions) {
        books.LookupBookMoves(position);
        rows += books.BookMoves().size();
    }
    return double(timer.nsecsElapsed()) / 1e3 / double(positions.size());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int games = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int plies = argc > 2 ? std::atoi(argv[2]) : 40;
    QTemporaryDir folder;
    const TGames played = PlayGames(games, plies);
    const QString path = folder.filePath(TOpenBooks::kGeneralFile);
    if (!WriteBook(path, played)) {
        std::fprintf(stderr, "cannot write the book %s\n", qPrintable(path));
        return 1;
    }
    std::vector<TccPosition> own, mirrored;
    for (const std::string& fen : played.Fens) {
        own.emplace_back().SetFen(fen);
        // Asymmetric mirror images are found only under the mirror key.
        const std::string mirror = MirrorFen(fen);
        if (mirror != fen)
            mirrored.emplace_back().SetFen(mirror);
    }
    TOpenBooks books;
    books.OpenBooks(path, folder.path());
    size_t rows = 0;
    TimeLookups(books, own, rows); // warm the file cache and the statement
    std::printf("book of %zu rows from %d random games of up to %d plies\n", played.Rows.size(),
                games, plies);
    for (int run = 0; run < 3; ++run) {
        const double ownUs = TimeLookups(books, own, rows);
        const size_t ownRows = rows;
        const double mirrorUs = TimeLookups(books, mirrored, rows);
        std::printf("lookup, own key: %.1f us (%zu positions, %zu rows); mirror key: %.1f us "
                    "(%zu positions, %zu rows)\n",
                    ownUs, own.size(), ownRows, mirrorUs, mirrored.size(), rows);
    }
    return 0;
}
