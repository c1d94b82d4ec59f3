// Loads the tournament games of the shared records, from memory and from their files, beside the
// time of reading the same files' bytes alone.
// Usage: records_bench [DATA_DIR [RUNS]]   (defaults: the shared data folder, 3; best run shown)

#include "position/tcc_position.h"
#include "records/pgn_reader.h"
#include "records/record_loader.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

QStringList TournamentFiles(const QString& dataDir) {
    QStringList files;
    QDirIterator it(dataDir + QStringLiteral("/games/ccpd-big5/Dataset/對局/大師對局/以賽事分類"),
                    {QStringLiteral("*.pgn")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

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

} // namespace

int main(int argc, char** argv) {
    const QString dataDir = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                     : QStringLiteral(TESSALY_SOURCE_DIR "/../shared/data");
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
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

    // The stages of loading, to see where the time goes.
    const double decodeSeconds = BestSeconds(
        runs,
        [&] {
            int decoded = 0;
            for (const QByteArray& content : contents)
                decoded += DecodePgnBytes(content).empty() ? 0 : 1;
            return decoded;
        },
        &games);
    Print("  stage: detect and decode", games, decodeSeconds, megabytes);
    const double readSeconds2 = BestSeconds(
        runs,
        [&] {
            int read = 0;
            for (const QByteArray& content : contents) {
                const std::string text = DecodePgnBytes(content);
                TccPosition game;
                TccPgn pgn;
                pgn.Read(SplitLines(text), game);
                read += game.LastIndex() > 0 ? 1 : 0;
            }
            return read;
        },
        &games);
    Print("  stage: and read tags and moves", games, readSeconds2, megabytes);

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
    return 0;
}
