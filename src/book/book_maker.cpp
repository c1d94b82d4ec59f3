#include "book/book_maker.h"

#include "book/book_move.h"
#include "book/book_schema.h"
#include "position/position_key.h"
#include "position/tcc_position.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

void Count(CBookMove& entry, int result) {
    ++entry.Games;
    if (result == 1) {
        ++entry.Wins;
        entry.Points += TccBook::WinPoints;
    } else if (result == 0) {
        ++entry.Draws;
        entry.Points += TccBook::DrawPoints;
    } else {
        ++entry.Losses;
        entry.Points += TccBook::LossPoints;
    }
}

CBookMove First(int result, int side, int ply) {
    CBookMove entry;
    entry.Ply = ply;
    entry.SideAtPly = side;
    Count(entry, result);
    return entry;
}

// Adds to the entry of move, or inserts a new one.
void AddTo(CBookMoveMap& moves, int move, int result, int side, int ply) {
    const auto found = moves.find(uint16_t(move));
    if (found != moves.end())
        Count(found->second, result);
    else
        moves.emplace(uint16_t(move), First(result, side, ply));
}

} // namespace

void TccBook::AddMove(uint64_t key, uint64_t mirrorKey, int move, int mirrorMove, int result,
                      int side, int ply) {
    if (key == mirrorKey) {
        CBookMoveMap& moves = Book[key];
        // In a symmetric position a move and its mirror image are one move.
        if (moves.find(uint16_t(move)) == moves.end() &&
            moves.find(uint16_t(mirrorMove)) != moves.end())
            move = mirrorMove;
        AddTo(moves, move, result, side, ply);
        return;
    }
    // One walk of the tree finds the key or the place for it.
    const auto own = Book.lower_bound(key);
    if (own != Book.end() && own->first == key) {
        AddTo(own->second, move, result, side, ply);
    } else if (const auto mirror = Book.find(mirrorKey); mirror != Book.end()) {
        AddTo(mirror->second, mirrorMove, result, side, ply);
    } else {
        AddTo(Book.emplace_hint(own, key, CBookMoveMap{})->second, move, result, side, ply);
    }
}

void TccBook::AddGame(const TccPosition& game, int result) {
    for (int s = 1; s < int(game.m_MoveList.size()) && s <= MaxPly; ++s) {
        const THistoryMove& before = game.m_MoveList[size_t(s - 1)];
        const THistoryMove& entry = game.m_MoveList[size_t(s)];
        const TPositionKeys keys = ComputePositionKeys(before.Pieces, before.Side);
        const int move = tcc::MoveCode(entry.SrcSq, entry.DstSq);
        AddMove(keys.Key, keys.MirrorKey, move, MirrorMove(move), result, (s - 1) % 2, s);
        result = -result; // the next ply is the other side's
    }
}

int TccBook::BandOf(int ply) {
    return ply <= 2 ? 0 : ply <= 10 ? 1 : 2;
}

bool TccBook::IsEnabled(const CBookMove& move) const {
    const TBookBand& band = Bands[size_t(BandOf(move.Ply))];
    return move.Games >= band.MinGames && move.Points >= band.MinPoints &&
           move.Wins >= band.MinWins;
}

QString TccBook::WriteBook(QSqlDatabase& db, const std::function<void(int, int)>& progress,
                           const std::function<bool()>& cancelled) {
    PositionCount = MoveCount = 0;
    QSqlQuery insert(db);
    if (!insert.prepare(book_sql::kInsert))
        return insert.lastError().text();
    const int total = int(Book.size());
    if (!db.transaction())
        return db.lastError().text();
    int visited = 0;
    for (auto it = Book.begin(); it != Book.end(); it = Book.erase(it)) {
        ++visited;
        const QString key = QString::fromStdString(KeyToText(it->first));
        for (const auto& [move, stats] : it->second) {
            // By position, in the statement's order: looking each name up showed in profiles
            // of large builds.
            insert.bindValue(0, key);
            insert.bindValue(1, int(move));
            insert.bindValue(2, stats.Points);
            insert.bindValue(3, stats.Wins);
            insert.bindValue(4, stats.Draws);
            insert.bindValue(5, stats.Losses);
            insert.bindValue(6, IsEnabled(stats) ? 1 : 0);
            insert.bindValue(7, kBookFlag);
            if (!insert.exec()) {
                const QString error = insert.lastError().text();
                db.rollback();
                return error;
            }
        }
        if (visited % 1000 == 0 && !(db.commit() && db.transaction()))
            return db.lastError().text();
        ++PositionCount;
        MoveCount += int(it->second.size());
        if (progress)
            progress(visited, total);
        if (cancelled && cancelled()) {
            db.rollback();
            return {};
        }
    }
    if (!db.commit())
        return db.lastError().text();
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

void CollectFolders(const QString& folder, QSet<QString>& seen, QStringList& folders) {
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString canonical = entry.canonicalFilePath();
        if (canonical.isEmpty() || seen.contains(canonical))
            continue;
        seen.insert(canonical);
        folders << entry.filePath();
        CollectFolders(entry.filePath(), seen, folders);
    }
}

} // namespace

QStringList ListGameFiles(const QString& folder, const QString& pattern, bool includeSubFolders) {
    QStringList folders{folder};
    if (includeSubFolders) {
        QSet<QString> seen{QFileInfo(folder).canonicalFilePath()};
        CollectFolders(folder, seen, folders);
    }
    QStringList files;
    for (const QString& each : folders) {
        const QFileInfoList entries =
            QDir(each).entryInfoList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
        for (const QFileInfo& entry : entries)
            files << entry.filePath();
    }
    return files;
}

QString CreateBookFile(const QString& path, const QString& connection) {
    if (QFileInfo::exists(path))
        return QCoreApplication::translate("TccBook", "开局库文件%1已经存在, 请换一个文件名。")
            .arg(QDir::toNativeSeparators(path));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    if (!db.open())
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), db.lastError().text());
    return CreateBookTables(db);
}
