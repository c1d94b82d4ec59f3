#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class TccPosition;

// Statistics of one move from one position, gathered over games.
struct CBookMove {
    int Games = 0;
    int Draws = 0;
    int Losses = 0; // lost by the side that played the move
    int Wins = 0;   // won by the side that played the move
    int Points = 0; // win 2, draw 1, loss 0
    int Ply = 0;    // ply at which the move was first recorded (1 = first move of the game)
};

// What a move must reach in its ply band to be enabled.
struct TBookBand {
    int MinGames = 0;
    int MinWins = 0;
    int MinPoints = 0;
};

class TSqliteFile;

// One ply as the book counts it: the keys of the position before it and the move.
struct TBookPly {
    uint64_t Key = 0;
    uint64_t MirrorKey = 0;
    int Move = 0;
};

// The statistics of a book being made, and their writing into a new book file. A position and
// its mirror image are counted together, under the orientation met first. The counts live in a
// hash table keyed by the 64-bit position key, each position's moves in a list of compact
// nodes: builds of a million games keep tens of millions of moves in memory.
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
    int EnabledCount = 0; // of MoveCount, the moves the thresholds enable

    // result: 1 the mover won, 0 draw, anything else the mover lost.
    void AddMove(uint64_t key, uint64_t mirrorKey, int move, int mirrorMove, int result, int side,
                 int ply);
    // Counts the first MaxPly moves of a game's history; result as seen by Red.
    void AddGame(const TccPosition& game, int result);
    // The same for plies taken from a game that started with startSide to move.
    void AddPlies(const std::vector<TBookPly>& plies, int startSide, int result);
    // The first maxPly plies of a game's history.
    static void PliesOf(const TccPosition& game, int maxPly, std::vector<TBookPly>& out);
    static int BandOf(int ply); // 0, 1 or 2
    bool IsEnabled(const CBookMove& move) const;

    // Positions counted so far.
    size_t Positions() const { return FUsed; }
    // The statistics of move stored under key, if counted.
    std::optional<CBookMove> Find(uint64_t key, int move) const;

    // Writes every move into the obk table of a new, open book file, positions by ascending key
    // and each position's moves by ascending code, in one transaction, then builds the index,
    // and empties the counts. progress(done, total) after each position. Error or empty. When
    // cancelled() turns true it stops, leaving the file to be removed.
    QString WriteBook(TSqliteFile& file, const std::function<void(int, int)>& progress = {},
                      const std::function<bool()>& cancelled = {});

private:
    // One counted move; the games and points follow from wins, draws and losses.
    struct TMoveNode {
        uint32_t Next; // the position's next move, or kNone
        uint16_t Move;
        uint16_t Ply;
        uint32_t Wins, Draws, Losses;
    };
    // A position: its key and the head of its moves' list; Head kNone marks a free slot. Packed
    // to 12 bytes: the table of a million games holds tens of millions of them.
#pragma pack(push, 4)
    struct TSlot {
        uint64_t Key;
        uint32_t Head;
    };
#pragma pack(pop)
    static constexpr uint32_t kNone = 0xFFFFFFFF;

    // The slot of key, or null with free set to the free slot that ends its probe sequence.
    const TSlot* FindSlot(uint64_t key, size_t& free) const;
    const TSlot* FindSlot(uint64_t key) const;
    TSlot* FindSlot(uint64_t key);
    // Takes the free slot found for the absent key by FindSlot, unless the table must grow.
    TSlot& InsertSlot(uint64_t key, size_t free);
    void Grow();
    uint32_t FindMove(uint32_t head, int move) const;
    void AddTo(TSlot& slot, int move, int result, int ply);
    static CBookMove Stats(const TMoveNode& node);

    std::vector<TSlot> FSlots; // open addressing, linear probing, power-of-two size
    size_t FUsed = 0;
    std::vector<TMoveNode> FMoves;
};

// A game's result as seen by Red: "1-0" 1, "0-1" -1, "1/2-1/2" 0 (blanks around ignored). Any
// other text is unknown: a draw when unknownIsDraw, else nullopt (the game is ignored).
std::optional<int> RedResult(std::string_view result, bool unknownIsDraw);

// The files matching pattern in folder and, with includeSubFolders, in every folder below it
// (depth first), folder by folder, each folder's files by name. A link to a folder already
// listed is not followed again, so links cannot make the listing loop. When cancelled() turns
// true the listing stops early and the list is incomplete.
QStringList ListGameFiles(const QString& folder, const QString& pattern, bool includeSubFolders,
                          const std::function<bool()>& cancelled = {});

// Makes a new book file with its table (the index comes after the rows, WriteBook) and opens it
// for this one writer. An existing file is never touched: the error then names it. Returns the
// error text or empty; created tells whether a file was made (to be removed if the build fails).
QString CreateBookFile(const QString& path, TSqliteFile& file, bool& created);
