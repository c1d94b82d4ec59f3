#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

class TccPosition;

// Statistics of one move from one position, gathered over games.
struct CBookMove {
    int Games = 0;
    int Draws = 0;
    int Losses = 0; // lost by the side that played the move
    int Wins = 0;   // won by the side that played the move
    int Points = 0; // win 2, draw 1, loss 0
    int Ply = 0;    // ply at which the move was first recorded (1 = first move of the game)
    int SideAtPly = 0;
};
using CBookMoveMap = std::map<uint16_t, CBookMove>;
using CBookMap = std::map<uint64_t, CBookMoveMap>;

// What a move must reach in its ply band to be enabled.
struct TBookBand {
    int MinGames = 0;
    int MinWins = 0;
    int MinPoints = 0;
};

// The statistics of a book being made, and their writing into a new book file. A position and
// its mirror image are counted together, under the orientation met first.
class TccBook {
    Q_DECLARE_TR_FUNCTIONS(TccBook)

public:
    static constexpr int WinPoints = 2, DrawPoints = 1, LossPoints = 0;

    int MaxPly = 50;
    int MinGameLength = 50;
    // Plies 1 and 2, plies 3 to 10, ply 11 and later.
    std::array<TBookBand, 3> Bands{{{50, 30, 100}, {5, 3, 8}, {3, 2, 5}}};
    int PositionCount = 0;
    int MoveCount = 0;
    CBookMap Book;

    // result: 1 the mover won, 0 draw, anything else the mover lost.
    void AddMove(uint64_t key, uint64_t mirrorKey, int move, int mirrorMove, int result, int side,
                 int ply);
    // Counts the first MaxPly moves of a game's history; result as seen by Red.
    void AddGame(const TccPosition& game, int result);
    static int BandOf(int ply); // 0, 1 or 2
    bool IsEnabled(const CBookMove& move) const;
    // Writes every move into the obk table of an open database, committing every 1,000
    // positions, and empties Book. progress(done, total) after each position. Error or empty.
    // When cancelled() turns true it stops after the position, rolling back what is not yet
    // committed.
    QString WriteBook(QSqlDatabase& db, const std::function<void(int, int)>& progress = {},
                      const std::function<bool()>& cancelled = {});
};

// A game's result as seen by Red: "1-0" 1, "0-1" -1, "1/2-1/2" 0 (blanks around ignored). Any
// other text is unknown: a draw when unknownIsDraw, else nullopt (the game is ignored).
std::optional<int> RedResult(std::string_view result, bool unknownIsDraw);

// The files matching pattern in folder and, with includeSubFolders, in every folder below it
// (depth first), folder by folder, each folder's files by name. A link to a folder already
// listed is not followed again, so links cannot make the listing loop.
QStringList ListGameFiles(const QString& folder, const QString& pattern, bool includeSubFolders);

// Makes a new book file with its table and opens it under connection. An existing file is
// never touched: the error then names it. Returns the error text or empty.
QString CreateBookFile(const QString& path, const QString& connection);
