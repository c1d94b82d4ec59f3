#include "book/book_game_reader.h"

#include "position/position_key.h"
#include "position/tcc_position.h"

#include <algorithm>

namespace {

constexpr size_t kWindow = 256; // games read ahead at most

} // namespace

uint64_t MixGameIdentity(uint64_t identity, int move) {
    uint64_t x = identity ^ uint64_t(move); // splitmix64's finaliser
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

TBookGameSource BookGamesOf(TGameLoader loader) {
    return [loader = std::move(loader)](const QString& path, int maxPly) {
        return ReadBookGame(path, loader, maxPly);
    };
}

TBookGame ReadBookGame(const QString& path, const TGameLoader& loader, int maxPly) {
    TBookGame out;
    TccPosition game;
    out.Ok = loader(path, game, out.Why);
    if (!out.Ok || game.m_MoveList.empty())
        return out;
    out.Result = game.m_Result;
    out.Plies = game.LastIndex();
    out.StartSide = game.m_MoveList[0].Side;
    const THistoryMove& start = game.m_MoveList[0];
    uint64_t identity = ComputePositionKeys(start.Pieces, start.Side).Key;
    for (size_t i = 1; i < game.m_MoveList.size(); ++i)
        identity = MixGameIdentity(
            identity, tcc::MoveCode(game.m_MoveList[i].SrcSq, game.m_MoveList[i].DstSq));
    out.Identity = identity;
    TccBook::PliesOf(game, maxPly, out.Counted);
    return out;
}

TBookGameReader::TBookGameReader(const QStringList& files, const TBookGameSource& source,
                                 int maxPly)
    : FFiles(files), FSource(source), FMaxPly(maxPly), FSlots(kWindow), FReady(kWindow, 0) {
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned i = 0; i < threads; ++i)
        FWorkers.emplace_back(&TBookGameReader::Work, this);
}

TBookGameReader::~TBookGameReader() {
    {
        const std::lock_guard lock(FMutex);
        FStop = true;
    }
    FSpace.notify_all();
    for (std::thread& worker : FWorkers)
        worker.join();
}

void TBookGameReader::Work() {
    std::unique_lock lock(FMutex);
    while (!FStop && FClaimed < FFiles.size()) {
        const qsizetype index = FClaimed++;
        FSpace.wait(lock, [&] { return FStop || index < FConsumed + qsizetype(kWindow); });
        if (FStop)
            return;
        lock.unlock();
        TBookGame game = FSource(FFiles[index], FMaxPly);
        lock.lock();
        const size_t slot = size_t(index) % kWindow;
        FSlots[slot] = std::move(game);
        FReady[slot] = 1;
        FDone.notify_all();
    }
}

const TBookGame& TBookGameReader::Next() {
    std::unique_lock lock(FMutex);
    if (FHolding) {
        FReady[size_t(FConsumed) % kWindow] = 0;
        ++FConsumed;
        FSpace.notify_all();
    }
    const size_t slot = size_t(FConsumed) % kWindow;
    FDone.wait(lock, [&] { return FReady[slot] != 0; });
    FHolding = true;
    return FSlots[slot];
}
