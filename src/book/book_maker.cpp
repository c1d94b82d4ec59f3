#include "book/book_maker.h"

#include "book/book_move.h"
#include "book/book_schema.h"
#include "book/sqlite_file.h"
#include "position/position_key.h"
#include "position/tcc_position.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cstdint>
#include <sqlite3.h>

namespace {

// Keys are random already; the multiply spreads the low bits that pick the slot.
size_t SlotOf(uint64_t key, size_t mask) {
    return size_t((key * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
}

} // namespace

const TccBook::TSlot* TccBook::FindSlot(uint64_t key, size_t& free) const {
    free = SIZE_MAX;
    if (FSlots.empty())
        return nullptr;
    const size_t mask = FSlots.size() - 1;
    for (size_t i = SlotOf(key, mask);; i = (i + 1) & mask) {
        const TSlot& slot = FSlots[i];
        if (slot.Head == kNone) {
            free = i;
            return nullptr;
        }
        if (slot.Key == key)
            return &slot;
    }
}

const TccBook::TSlot* TccBook::FindSlot(uint64_t key) const {
    size_t free = 0;
    return FindSlot(key, free);
}

TccBook::TSlot* TccBook::FindSlot(uint64_t key) {
    return const_cast<TSlot*>(std::as_const(*this).FindSlot(key));
}

void TccBook::Grow() {
    std::vector<TSlot> old = std::move(FSlots);
    FSlots.assign(std::max<size_t>(1024, old.size() * 2), TSlot{0, kNone});
    const size_t mask = FSlots.size() - 1;
    for (const TSlot& slot : old) {
        if (slot.Head == kNone)
            continue;
        size_t i = SlotOf(slot.Key, mask);
        while (FSlots[i].Head != kNone)
            i = (i + 1) & mask;
        FSlots[i] = slot;
    }
}

TccBook::TSlot& TccBook::InsertSlot(uint64_t key, size_t free) {
    if ((FUsed + 1) * 10 > FSlots.size() * 7) { // at most 70 % full
        Grow();
        FindSlot(key, free);
    }
    ++FUsed;
    // The head is set by the first move added right after.
    FSlots[free] = TSlot{key, kNone - 1};
    return FSlots[free];
}

uint32_t TccBook::FindMove(uint32_t head, int move) const {
    for (uint32_t at = head; at < kNone - 1; at = FMoves[at].Next) {
        if (FMoves[at].Move == uint16_t(move))
            return at;
    }
    return kNone;
}

void TccBook::AddTo(TSlot& slot, int move, int result, int ply) {
    uint32_t at = FindMove(slot.Head, move);
    if (at == kNone) {
        at = uint32_t(FMoves.size());
        FMoves.push_back(TMoveNode{slot.Head, uint16_t(move), uint16_t(ply), 0, 0, 0});
        slot.Head = at;
    }
    TMoveNode& node = FMoves[at];
    (result == 1 ? node.Wins : result == 0 ? node.Draws : node.Losses) += 1;
}

CBookMove TccBook::Stats(const TMoveNode& node) {
    CBookMove stats;
    stats.Wins = int(node.Wins);
    stats.Draws = int(node.Draws);
    stats.Losses = int(node.Losses);
    stats.Games = stats.Wins + stats.Draws + stats.Losses;
    stats.Points = stats.Wins * WinPoints + stats.Draws * DrawPoints + stats.Losses * LossPoints;
    stats.Ply = node.Ply;
    return stats;
}

std::optional<CBookMove> TccBook::Find(uint64_t key, int move) const {
    const TSlot* slot = FindSlot(key);
    const uint32_t at = slot ? FindMove(slot->Head, move) : kNone;
    return at == kNone ? std::nullopt : std::optional<CBookMove>(Stats(FMoves[at]));
}

void TccBook::AddMove(uint64_t key, uint64_t mirrorKey, int move, int mirrorMove, int result,
                      int /*side*/, int ply) {
    size_t free = 0;
    if (TSlot* own = const_cast<TSlot*>(std::as_const(*this).FindSlot(key, free))) {
        // In a symmetric position a move and its mirror image are one move.
        if (key == mirrorKey && FindMove(own->Head, move) == kNone &&
            FindMove(own->Head, mirrorMove) != kNone)
            move = mirrorMove;
        AddTo(*own, move, result, ply);
    } else if (TSlot* mirror = key == mirrorKey ? nullptr : FindSlot(mirrorKey)) {
        AddTo(*mirror, mirrorMove, result, ply);
    } else {
        AddTo(InsertSlot(key, free), move, result, ply);
    }
}

void TccBook::PliesOf(const TccPosition& game, int maxPly, std::vector<TBookPly>& out) {
    out.clear();
    for (int s = 1; s < int(game.m_MoveList.size()) && s <= maxPly; ++s) {
        const THistoryMove& before = game.m_MoveList[size_t(s - 1)];
        const THistoryMove& entry = game.m_MoveList[size_t(s)];
        const TPositionKeys keys = ComputePositionKeys(before.Pieces, before.Side);
        out.push_back({keys.Key, keys.MirrorKey, tcc::MoveCode(entry.SrcSq, entry.DstSq)});
    }
}

void TccBook::AddPlies(const std::vector<TBookPly>& plies, int startSide, int result) {
    // The result is Red's; the first move is Black's in a game that starts with Black to move.
    if (startSide == tcc::kBlack)
        result = -result;
    const int count = std::min(int(plies.size()), MaxPly);
    for (int s = 1; s <= count; ++s) {
        const TBookPly& ply = plies[size_t(s - 1)];
        AddMove(ply.Key, ply.MirrorKey, ply.Move, MirrorMove(ply.Move), result, (s - 1) % 2, s);
        result = -result; // the next ply is the other side's
    }
}

void TccBook::AddGame(const TccPosition& game, int result) {
    std::vector<TBookPly> plies;
    PliesOf(game, MaxPly, plies);
    AddPlies(plies, game.m_MoveList.empty() ? tcc::kRed : game.m_MoveList[0].Side, result);
}

int TccBook::BandOf(int ply) {
    return ply <= 2 ? 0 : ply <= 10 ? 1 : 2;
}

bool TccBook::IsEnabled(const CBookMove& move) const {
    const TBookBand& band = Bands[size_t(BandOf(move.Ply))];
    return move.Games >= band.MinGames && move.Points >= band.MinPoints &&
           move.Wins >= band.MinWins;
}

QString TccBook::WriteBook(TSqliteFile& file, const std::function<void(int, int)>& progress,
                           const std::function<bool()>& cancelled) {
    PositionCount = MoveCount = EnabledCount = 0;
    // The used slots, moved to the front and put in key order; the table is done with.
    const auto used = std::partition(FSlots.begin(), FSlots.end(),
                                     [](const TSlot& slot) { return slot.Head != kNone; });
    std::sort(FSlots.begin(), used, [](const TSlot& a, const TSlot& b) { return a.Key < b.Key; });
    const int total = int(used - FSlots.begin());
    const auto fail = [&] {
        const QString error = file.ErrorText();
        FSlots.clear();
        FMoves.clear();
        FUsed = 0;
        return error;
    };
    TSqliteStatement insert;
    if (insert.Prepare(file, book_sql::kInsert.toUtf8().constData()) != SQLITE_OK ||
        file.Exec("BEGIN") != SQLITE_OK)
        return fail();
    std::vector<const TMoveNode*> moves;
    for (int visited = 0; visited < total; ++visited) {
        const TSlot& slot = FSlots[size_t(visited)];
        moves.clear();
        for (uint32_t at = slot.Head; at < kNone - 1; at = FMoves[at].Next)
            moves.push_back(&FMoves[at]);
        std::sort(moves.begin(), moves.end(),
                  [](const TMoveNode* a, const TMoveNode* b) { return a->Move < b->Move; });
        const TKeyText key(slot.Key);
        for (const TMoveNode* node : moves) {
            const CBookMove stats = Stats(*node);
            insert.BindText(1, key.View());
            insert.BindInt(2, node->Move);
            insert.BindInt(3, stats.Points);
            insert.BindInt(4, stats.Wins);
            insert.BindInt(5, stats.Draws);
            insert.BindInt(6, stats.Losses);
            const bool enabled = IsEnabled(stats);
            EnabledCount += enabled ? 1 : 0;
            insert.BindInt(7, enabled ? 1 : 0);
            insert.BindInt(8, kBookFlag);
            const int rc = insert.Step();
            insert.Reset();
            if (rc != SQLITE_DONE)
                return fail();
        }
        ++PositionCount;
        MoveCount += int(moves.size());
        if (progress)
            progress(visited + 1, total);
        if (cancelled && cancelled()) {
            insert.Finalize();
            fail();
            return {};
        }
    }
    insert.Finalize();
    FSlots.clear();
    FSlots.shrink_to_fit();
    FMoves.clear();
    FMoves.shrink_to_fit();
    FUsed = 0;
    // The index is built once over all rows, faster than kept up row by row.
    if (file.Exec(book_sql::kCreateStatements[1].toUtf8().constData()) != SQLITE_OK ||
        file.Exec("COMMIT") != SQLITE_OK)
        return file.ErrorText();
    return {};
}

std::optional<int> RedResult(std::string_view result, bool unknownIsDraw) {
    while (!result.empty() && (result.front() == ' ' || result.front() == '\t'))
        result.remove_prefix(1);
    while (!result.empty() && (result.back() == ' ' || result.back() == '\t'))
        result.remove_suffix(1);
    if (result == "1-0")
        return 1;
    if (result == "0-1")
        return -1;
    if (result == "1/2-1/2")
        return 0;
    return unknownIsDraw ? std::optional<int>(0) : std::nullopt;
}

namespace {

// The entries of one folder by name (as QDir::Name sorts: UTF-16 code units); stops early,
// leaving out the rest, when cancelled() turns true.
QStringList SortedEntries(const QString& folder, const QStringList& patterns, QDir::Filters filters,
                          const std::function<bool()>& cancelled) {
    QStringList names;
    QDirIterator it(folder, patterns, filters | QDir::Hidden | QDir::NoDotAndDotDot);
    for (int n = 0; it.hasNext(); ++n) {
        if (n % 256 == 0 && cancelled && cancelled())
            return {};
        it.next();
        names << it.fileName();
    }
    std::sort(names.begin(), names.end());
    return names;
}

void CollectFolders(const QString& folder, QSet<QString>& seen, QStringList& folders,
                    const std::function<bool()>& cancelled) {
    const QDir dir(folder);
    for (const QString& name : SortedEntries(folder, {}, QDir::Dirs, cancelled)) {
        if (cancelled && cancelled())
            return;
        const QString path = dir.filePath(name);
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty() || seen.contains(canonical))
            continue;
        seen.insert(canonical);
        folders << path;
        CollectFolders(path, seen, folders, cancelled);
    }
}

} // namespace

QStringList ListGameFiles(const QString& folder, const QString& pattern, bool includeSubFolders,
                          const std::function<bool()>& cancelled) {
    QStringList folders{folder};
    if (includeSubFolders) {
        QSet<QString> seen{QFileInfo(folder).canonicalFilePath()};
        CollectFolders(folder, seen, folders, cancelled);
    }
    QStringList files;
    for (const QString& each : folders) {
        if (cancelled && cancelled())
            return files;
        const QDir dir(each);
        for (const QString& name : SortedEntries(each, {pattern}, QDir::Files, cancelled))
            files << dir.filePath(name);
    }
    return files;
}

QString CreateBookFile(const QString& path, TSqliteFile& file, bool& created) {
    created = false;
    if (QFileInfo::exists(path))
        return QCoreApplication::translate("TccBook", "开局库文件%1已经存在, 请换一个文件名。")
            .arg(QDir::toNativeSeparators(path));
    const auto failure = [&] {
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.ErrorText());
    };
    if (file.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK)
        return failure();
    created = true;
    // A new file that only this build writes, removed when the build fails: no journal, no
    // waiting for the disk, one lock for the whole build.
    if (file.Exec("PRAGMA page_size = 4096; PRAGMA journal_mode = OFF; "
                  "PRAGMA synchronous = OFF; PRAGMA locking_mode = EXCLUSIVE; "
                  "PRAGMA cache_size = -65536") != SQLITE_OK ||
        file.Exec(book_sql::kCreateStatements[0].toUtf8().constData()) != SQLITE_OK)
        return failure();
    return {};
}
