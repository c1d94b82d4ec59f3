#pragma once

#include "book/book_build.h"

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What the book counts of one game record: no history, no texts.
struct TBookGame {
    bool Ok = false;
    QString Why;           // why it failed to load
    std::string Result;    // the record's result text
    int Plies = 0;         // moves in the game
    int StartSide = 0;     // the side to move at its start
    uint64_t Identity = 0; // the start position and every move, hashed: equal games, equal value
    std::vector<TBookPly> Counted; // its first MaxPly plies
};

// Reads a list of game records in worker threads, a bounded window ahead of the reader, and
// hands them over in list order.
class TBookGameReader {
public:
    TBookGameReader(const QStringList& files, const TBookGameSource& source, int maxPly);
    ~TBookGameReader(); // stops the workers and waits for them
    TBookGameReader(const TBookGameReader&) = delete;
    TBookGameReader& operator=(const TBookGameReader&) = delete;

    // The next game in list order, valid until the next call; blocks until it is read.
    const TBookGame& Next();

private:
    void Work();

    const QStringList& FFiles;
    const TBookGameSource& FSource;
    const int FMaxPly;
    std::vector<TBookGame> FSlots;
    std::vector<char> FReady;
    std::mutex FMutex;
    std::condition_variable FSpace, FDone;
    qsizetype FClaimed = 0;  // files handed to workers
    qsizetype FConsumed = 0; // games handed on
    bool FHolding = false;   // the reader holds the slot of FConsumed
    bool FStop = false;
    std::vector<std::thread> FWorkers;
};

// Reads one game with a loader of whole games into what the book counts.
TBookGame ReadBookGame(const QString& path, const TGameLoader& loader, int maxPly);
// A loader of whole games as a source of book games.
TBookGameSource BookGamesOf(TGameLoader loader);

// A game's identity after one more move: equal start and moves, equal value.
uint64_t MixGameIdentity(uint64_t identity, int move);
