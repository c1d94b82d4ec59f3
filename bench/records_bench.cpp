// Loads the tournament games of the shared records, from memory and from their files, beside the
// time of reading the same files' bytes alone; then the peak memory of loading hostile records
// (each in a child process of its own, measured by the kernel).
// Usage: records_bench [DATA_DIR [RUNS]]   (defaults: the shared data folder, 3; best run shown)

#include "tournament_files.h"
#include "position/tcc_position.h"
#include "records/move_tree.h"
#include "records/pgn_index.h"
#include "records/record_loader.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Best time of `runs` runs of `work`, which returns the number of games it loaded.
double BestSeconds(int runs, const std::function<int()>& work, int* games) {
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        *games = work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

void Print(const char* what, int games, double seconds, double megabytes) {
    std::printf("%-34s %6d games %8.3f s %10.0f games/s %8.1f MB/s\n", what, games, seconds,
                games / seconds, megabytes / seconds);
}

// Peak resident memory of making a record and loading it in a child process, in MB; -1 when it
// failed.
double PeakMegabytesOfLoading(const std::function<QByteArray()>& make, bool mxq,
                              bool tree = false) {
    const pid_t child = fork();
    if (child == 0) {
        const QByteArray bytes = make();
        TccPosition game;
        TMoveTree moves;
        if (mxq)
            LoadMxqBytes(bytes, QString(), game);
        else
            LoadPgnBytes(bytes, QString(), game, tree ? &moves : nullptr);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status))
        return -1;
    return double(usage.ru_maxrss) / 1024;
}

// MXQ records: each text after its length byte.
QByteArray MxqRecords(std::initializer_list<const char*> texts) {
    QByteArray bytes;
    for (const char* text : texts)
        bytes += char(std::strlen(text)) + QByteArray(text);
    return bytes;
}

// Records made to cost the reader: a long file of one kind of token or record.
void PrintHostileRecords() {
    struct TCase {
        const char* What;
        std::function<QByteArray()> Make;
        bool Mxq;
        bool Tree = false;
    };
    const auto repeated = [](const QByteArray& unit, qsizetype size) {
        return [unit, size] {
            QByteArray bytes;
            bytes.reserve(size + unit.size());
            while (bytes.size() < size)
                bytes += unit;
            return bytes;
        };
    };
    const QByteArray knights = QStringLiteral("马二进三 马８进７ 马三退二 马７退８\n").toUtf8();
    const QByteArray unreadable = QStringLiteral("兵一進九 ").toUtf8();
    const TCase cases[] = {
        {"MXQ, 4 MB of one-byte records", repeated("\x01x", 4 << 20), true},
        {"MXQ, 4 MB of legal moves back and forth between Moves and Ends",
         [&] {
             // h0g2 h9g7 g2h0 g7h9 in the grid form, over and over.
             return MxqRecords({"Moves"}) +
                    repeated(MxqRecords({"7A-6C", "7J-6H", "6C-7A", "6H-7J"}), 4 << 20)() +
                    MxqRecords({"Ends"});
         },
         true},
        {"PGN, 21 MB of legal moves back and forth", repeated(knights, 21 << 20), false},
        {"PGN, 21 MB of one unreadable move repeated", repeated(unreadable, 21 << 20), false},
        {"PGN, 21 MB GB18030 without a line end",
         repeated(QByteArray("\xC5\xDA\xB6\xFE\xC6\xBD\xCE\xE5 "), 21 << 20), false},
        {"PGN into a tree, 21 MB of moves, each with a variation",
         repeated(QStringLiteral("马二进三 (炮二平五 马８进７) 马８进７ (马２进３ 马三退二) 马三退二 "
                                 "马７退８ {往返}\n")
                      .toUtf8(),
                  21 << 20),
         false, true},
        {"PGN into a tree, 21 MB of opening parentheses", repeated("(", 21 << 20), false, true},
    };
    const double baseline = PeakMegabytesOfLoading([] { return QByteArray(); }, false);
    std::printf("peak memory of loading, the file's bytes included (a child process each; an "
                "empty record takes %.1f MB):\n",
                baseline);
    for (const TCase& c : cases) {
        const double peak = PeakMegabytesOfLoading(c.Make, c.Mxq, c.Tree);
        const double size = double(c.Make().size()) / (1 << 20);
        std::printf("  %-62s %5.1f MB file: %6.1f MB more than empty, %.1f x the file\n", c.What,
                    size, peak - baseline, (peak - baseline) / size);
    }
}

// The index of a file of 100,000 games, made of the tournament records one after another.
void PrintIndexFigure(const std::vector<QByteArray>& contents, int runs) {
    constexpr int kGames = 100000;
    QByteArray file;
    for (int i = 0; i < kGames; ++i)
        file += contents[size_t(i) % contents.size()] + "\n";
    const std::string_view bytes(file.constData(), size_t(file.size()));
    size_t found = 0;
    int unused = 0;
    const double seconds = BestSeconds(
        runs,
        [&] {
            found = IndexPgnBytes(bytes).Games.size();
            return int(found);
        },
        &unused);
    std::printf("index of a file of %zu games (%.1f MB): %.3f s, %.0f games/s\n", found,
                double(file.size()) / 1e6, seconds, double(found) / seconds);
}

} // namespace

int main(int argc, char** argv) {
    const QString dataDir = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                     : QStringLiteral(TESSALY_SOURCE_DIR "/../shared/data");
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // First, while this process is still small: its pages count in each child's peak.
    PrintHostileRecords();
    const QStringList files = TournamentFiles(dataDir);
    if (files.isEmpty()) {
        std::fprintf(stderr, "records_bench: no tournament games under %s\n", qPrintable(dataDir));
        return 1;
    }
    std::vector<QByteArray> contents;
    qint64 bytes = 0;
    for (const QString& path : files) {
        QFile file(path);
        contents.push_back(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        bytes += contents.back().size();
    }
    const double megabytes = double(bytes) / 1e6;
    std::printf("%lld files, %.2f MB, best of %d runs\n", static_cast<long long>(files.size()),
                megabytes, runs);

    int games = 0;
    const double readSeconds = BestSeconds(
        runs,
        [&] {
            int read = 0;
            for (const QString& path : files) {
                QFile file(path);
                read += file.open(QIODevice::ReadOnly) && !file.readAll().isEmpty() ? 1 : 0;
            }
            return read;
        },
        &games);
    Print("read the bytes alone", games, readSeconds, megabytes);

    const double memorySeconds = BestSeconds(
        runs,
        [&] {
            int loaded = 0;
            for (const QByteArray& content : contents) {
                TccPosition game;
                loaded += LoadPgnBytes(content, QString(), game).Ok ? 1 : 0;
            }
            return loaded;
        },
        &games);
    Print("load from memory", games, memorySeconds, megabytes);

    const double fileSeconds = BestSeconds(
        runs,
        [&] {
            int loaded = 0;
            for (const QString& path : files) {
                TccPosition game;
                loaded += LoadPgnFile(path, game).Ok ? 1 : 0;
            }
            return loaded;
        },
        &games);
    Print("load from the files", games, fileSeconds, megabytes);
    std::printf("loading from the files takes %.2f times reading their bytes\n",
                fileSeconds / readSeconds);

    const double treeSeconds = BestSeconds(
        runs,
        [&] {
            int loaded = 0;
            for (const QByteArray& content : contents) {
                TccPosition game;
                TMoveTree tree;
                loaded += LoadPgnBytes(content, QString(), game, &tree).Ok ? 1 : 0;
            }
            return loaded;
        },
        &games);
    Print("load from memory with the tree", games, treeSeconds, megabytes);
    PrintIndexFigure(contents, runs);
    return 0;
}
