// Book maker and book lookup speed over real records.
// Maker: games per second for the 12,520 records of ccpd-big5 (read, replay, count and write a
// book with the maker's default settings), beside the rate of reading the same files with the
// records' loader alone and with the book's own replay alone, and how many games the two
// readers count differently (0 expected). Lookup: microseconds per lookup (both keys in one
// query) on the shipped book over every position of 1,000 tournament games, in a run of lookups
// that keeps one read open and alone (each lookup a read of its own, as the window does), then
// the query alone, which tells what the rest of the lookup and a read of its own cost.
// Scale: a book counted and written from GAMES generated games (default 1,000,000): the shared
// records replayed up to a random ply between 4 and 40, then random legal moves, with the
// record's result; time, peak memory and the book's size.
// Usage: book_bench [DATA_DIR [BOOK [RUNS]]]   (defaults: the shared data folder, the book
// beside the program, 3 runs; best run shown)
//        book_bench --scale [GAMES [DATA_DIR]]

#include "book/book_build.h"
#include "book/book_database.h"
#include "book/book_pgn_reader.h"
#include "book/book_maker.h"
#include "book/open_books.h"
#include "book/sqlite_file.h"
#include "position/position_key.h"
#include "position/tcc_position.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sys/resource.h>
#include <vector>

namespace {

double Seconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

bool SameGame(const TBookGame& a, const TBookGame& b) {
    const auto same = [](const TBookPly& x, const TBookPly& y) {
        return x.Key == y.Key && x.MirrorKey == y.MirrorKey && x.Move == y.Move;
    };
    return a.Ok == b.Ok &&
           (!a.Ok || (a.Result == b.Result && a.Plies == b.Plies && a.StartSide == b.StartSide &&
                      a.Identity == b.Identity &&
                      std::equal(a.Counted.begin(), a.Counted.end(), b.Counted.begin(),
                                 b.Counted.end(), same)));
}

void BenchMaker(const QString& folder, int runs) {
    QElapsedTimer listing;
    listing.start();
    const QStringList files = ListGameFiles(folder, QStringLiteral("*.pgn"), true);
    const double listed = Seconds(listing);
    double readBest = 1e30, replayBest = 1e30, buildBest = 1e30;
    int read = 0, differ = 0;
    TBookBuildReport report;
    const int maxPly = TBookBuildSettings().MaxPly;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        read = 0;
        for (const QString& path : files) {
            TccPosition game;
            QString why;
            read += LoadRecordedGame(path, game, why) ? 1 : 0;
        }
        readBest = std::min(readBest, Seconds(timer));
        timer.restart();
        int replayed = 0;
        for (const QString& path : files)
            replayed += ReadBookPgnFile(path, maxPly).Ok ? 1 : 0;
        replayBest = std::min(replayBest, Seconds(timer));
        if (replayed != read)
            std::fprintf(stderr, "book_bench: the book's reader read %d games, the loader %d\n",
                         replayed, read);

        QTemporaryDir out;
        TBookBuildSettings settings;
        settings.Folder = folder;
        settings.BookPath = out.filePath(QStringLiteral("bench.obk"));
        timer.restart();
        report = BuildBook(settings);
        buildBest = std::min(buildBest, Seconds(timer));
        if (!report.Error.isEmpty()) {
            std::fprintf(stderr, "book_bench: %s\n", qPrintable(report.Error));
            return;
        }
    }
    // The book's own replay must count what the records' loader reads, game by game.
    for (const QString& path : files)
        differ += SameGame(ReadBookPgnFile(path, maxPly),
                           ReadBookGame(path, LoadRecordedGame, maxPly))
                      ? 0
                      : 1;
    const double n = double(files.size());
    std::printf("maker over %lld records (%d read whole), best of %d runs\n",
                static_cast<long long>(files.size()), read, runs);
    std::printf("  listing the folder:            %8.3f s (part of the build)\n", listed);
    std::printf("  records loader alone:          %8.3f s %8.0f games/s\n", readBest, n / readBest);
    std::printf("  the book's replay alone:       %8.3f s %8.0f games/s (%d games differ from "
                "the loader's)\n",
                replayBest, n / replayBest, differ);
    std::printf("  read, replay, count and write: %8.3f s %8.0f games/s (%d positions, %d rows)\n",
                buildBest, n / buildBest, report.Positions, report.Moves);
}

void BenchLookup(const QString& tournament, const QString& bookPath, int runs) {
    QStringList files = ListGameFiles(tournament, QStringLiteral("*.pgn"), true);
    files = files.mid(0, 1000);
    std::vector<TccPosition> positions;
    for (const QString& path : files) {
        TccPosition game;
        QString why;
        if (!LoadRecordedGame(path, game, why))
            continue;
        for (int i = 0; i <= game.LastIndex(); ++i) {
            TccPosition& position = positions.emplace_back();
            position.SetFen(game.GetFenAt(i));
        }
    }
    TOpenBooks books;
    const QFileInfo info(bookPath);
    if (const QStringList messages = books.OpenBooks(bookPath, info.absolutePath());
        !books.BookOpen()) {
        std::fprintf(stderr, "book_bench: %s\n", qPrintable(messages.join(u' ')));
        return;
    }
    // Which key answered: own (one select), mirror or none (two selects).
    std::vector<const TccPosition*> own, mirrored, missing;
    for (const TccPosition& position : positions) {
        books.LookupBookMoves(position);
        if (books.BookMoves().empty())
            missing.push_back(&position);
        else {
            const TPositionKeys keys = ComputePositionKeys(position.m_Pieces, position.m_Side);
            const bool mine = books.BookMoves().front().Key == keys.Key;
            (mine ? own : mirrored).push_back(&position);
        }
    }
    const auto time = [&](const std::vector<const TccPosition*>& set, bool keepReading) {
        books.SetKeepReading(keepReading);
        double best = 1e30;
        for (int run = 0; run < runs && !set.empty(); ++run) {
            QElapsedTimer timer;
            timer.start();
            for (const TccPosition* position : set)
                books.LookupBookMoves(*position);
            best = std::min(best, Seconds(timer) * 1e6 / double(set.size()));
        }
        books.SetKeepReading(false);
        return set.empty() ? 0.0 : best;
    };
    std::vector<const TccPosition*> all;
    for (const TccPosition& position : positions)
        all.push_back(&position);
    std::printf("lookup on %s (%lld bytes) over the %zu positions of %lld games, best of %d\n",
                qPrintable(QDir::toNativeSeparators(bookPath)), static_cast<long long>(info.size()),
                positions.size(), static_cast<long long>(files.size()), runs);
    std::printf("                         in a run    alone\n");
    const auto line = [&](const char* name, const std::vector<const TccPosition*>& set) {
        std::printf("  %-21s %6.2f us %6.2f us (%zu positions)\n", name, time(set, true),
                    time(set, false), set.size());
    };
    line("all positions:", all);
    line("found by own key:", own);
    line("found by mirror key:", mirrored);
    line("not in the book:", missing);
    books.CloseBooks();

    // Where a lookup's time goes: the query alone on the same positions, with and without a
    // read kept open. What a lone read adds is SQLite's own work to begin and end a read (file
    // locks, the checks for a journal left by a crash and for a write by another program).
    TBookDatabase database(QStringLiteral("bench"));
    if (const QString error = database.Open(bookPath); !error.isEmpty()) {
        std::fprintf(stderr, "book_bench: %s\n", qPrintable(error));
        return;
    }
    std::vector<TPositionKeys> keys;
    for (const TccPosition& position : positions)
        keys.push_back(ComputePositionKeys(position.m_Pieces, position.m_Side));
    std::vector<TBookRow> rows;
    rows.reserve(512);
    const auto query = [&](bool keepReading) {
        database.SetKeepReading(keepReading);
        double best = 1e30;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            for (const TPositionKeys& key : keys) {
                bool mirrored = false;
                rows.clear();
                database.Select(key.Key, key.MirrorKey, rows, mirrored);
            }
            best = std::min(best, Seconds(timer) * 1e6 / double(keys.size()));
        }
        database.SetKeepReading(false);
        return best;
    };
    const double run = query(true), alone = query(false);
    std::printf("  the query alone:      %6.2f us %6.2f us: a read of its own adds %.2f us\n", run,
                alone, alone - run);
}

// A record as the generator replays it.
struct TRecordMoves {
    std::string StartFen;
    int RedResult = 0;
    std::vector<int> Moves;
};

void BenchScale(const QString& folder, long long games) {
    std::vector<TRecordMoves> records;
    for (const QString& path : ListGameFiles(folder, QStringLiteral("*.pgn"), true)) {
        TccPosition game;
        QString why;
        if (!LoadRecordedGame(path, game, why))
            continue;
        const std::optional<int> result = RedResult(game.m_Result, true);
        TRecordMoves& record = records.emplace_back();
        record.StartFen = game.GetFenAt(0);
        record.RedResult = result.value_or(0);
        for (int i = 1; i <= game.LastIndex(); ++i)
            record.Moves.push_back(
                tcc::MoveCode(game.m_MoveList[size_t(i)].SrcSq, game.m_MoveList[size_t(i)].DstSq));
    }
    if (records.empty())
        return;
    TccBook book; // the maker's defaults: 50 plies
    std::mt19937_64 random(20261213);
    std::vector<TBookPly> plies;
    TccPosition position;
    TLegalMoves legal;
    double generating = 0, counting = 0;
    QElapsedTimer timer;
    for (long long g = 0; g < games; ++g) {
        timer.restart();
        const TRecordMoves& record = records[size_t(g) % records.size()];
        position.SetFen(record.StartFen);
        const int deviation = 4 + int(random() % 37);
        plies.clear();
        for (int ply = 1; ply <= book.MaxPly; ++ply) {
            int move = 0;
            if (ply <= deviation && ply <= int(record.Moves.size())) {
                move = record.Moves[size_t(ply - 1)];
            } else {
                position.GenerateLegalMoves(legal);
                if (legal.Count == 0)
                    break;
                move = legal.Moves[random() % unsigned(legal.Count)];
            }
            const TPositionKeys keys = ComputePositionKeys(position.m_Pieces, position.m_Side);
            plies.push_back({keys.Key, keys.MirrorKey, move});
            position.MakeMove(move);
            position.m_Side = 1 - position.m_Side;
        }
        generating += Seconds(timer);
        timer.restart();
        book.AddPlies(plies, tcc::kRed, record.RedResult);
        counting += Seconds(timer);
    }
    const size_t positions = book.Positions();
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("scale.obk"));
    TSqliteFile file;
    bool created = false;
    timer.restart();
    QString error = CreateBookFile(path, file, created);
    if (error.isEmpty())
        error = book.WriteBook(file);
    file.Close();
    const double writing = Seconds(timer);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "book_bench: %s\n", qPrintable(error));
        return;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("scale: %lld games generated from %zu records (%.1f s, not part of the build)\n",
                games, records.size(), generating);
    std::printf("  counted:  %8.1f s %8.0f games/s, %zu positions\n", counting,
                double(games) / counting, positions);
    std::printf("  written:  %8.1f s, %d rows (%d enabled), %.0f MB file\n", writing,
                book.MoveCount, book.EnabledCount, double(QFileInfo(path).size()) / 1e6);
    std::printf("  build:    %8.1f s (counted and written), peak memory %.0f MB\n",
                counting + writing, double(usage.ru_maxrss) / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "--scale") {
        const long long games = argc > 2 ? std::max(1LL, std::atoll(argv[2])) : 1000000;
        const QString data = argc > 3 ? QString::fromLocal8Bit(argv[3])
                                      : QStringLiteral(TESSALY_SOURCE_DIR "/../shared/data");
        BenchScale(data + QStringLiteral("/games/ccpd-big5"), games);
        return 0;
    }
    const QString data = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(TESSALY_SOURCE_DIR "/../shared/data");
    const QString book = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                  : QStringLiteral(TESSALY_PROGRAM_DIR "/op_book.obk");
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    const QString records = data + QStringLiteral("/games/ccpd-big5");
    if (!QDir(records).exists()) {
        std::fprintf(stderr, "book_bench: no records under %s\n", qPrintable(records));
        return 1;
    }
    BenchMaker(records, runs);
    BenchLookup(records + QStringLiteral("/Dataset/對局/大師對局/以賽事分類"), book, runs);
    return 0;
}
