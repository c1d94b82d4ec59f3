#pragma once

#include "book/book_maker.h"

#include <QString>
#include <QStringList>
#include <functional>

// The settings of one book build, as the book maker's dialog and the command line give them.
struct TBookBuildSettings {
    QString Folder;
    bool IncludeSubFolders = true;
    QString BookPath;
    int MaxPly = 50;
    int MinGameLength = 50;
    bool UnknownIsDraw = false; // else games of unknown result are ignored
    std::array<TBookBand, 3> Bands = TccBook().Bands;
    bool IgnoreDuplicates = true; // a game whose moves equal one already read is ignored
};

// The limits of each setting, as the dialog's spin boxes and the command line take them.
struct TBookSettingRange {
    int Min, Max;
};
namespace book_limits {
constexpr TBookSettingRange kMaxPly{1, 300};
constexpr TBookSettingRange kMinGameLength{10, 400};
constexpr TBookSettingRange kMinGames{1, 100};
constexpr TBookSettingRange kMinWins{0, 1000};
constexpr TBookSettingRange kMinPoints{1, 200};
} // namespace book_limits

// The first setting outside its limits, as "NAME VALUE (MIN..MAX)", or empty.
QString SettingOutOfRange(const TBookBuildSettings& settings);

// Reads one game record into game; false, with why set to the reason for the log, when it cannot
// be read, holds no move or has an illegal move. Called from several threads at once.
using TGameLoader = std::function<bool(const QString& path, TccPosition& game, QString& why)>;

struct TBookGame;
// Reads one game record into what the book counts (book_game_reader.h): the path and the plies
// to count. Called from several threads at once.
using TBookGameSource = std::function<TBookGame(const QString& path, int maxPly)>;

// The records' PGN loader as a game loader. A game the loader cut (at an illegal or unreadable
// move) fails too: the loader keeps the moves before the cut and reports success.
bool LoadRecordedGame(const QString& path, TccPosition& game, QString& why);

// What a build did; Error is set when it stopped early (nothing written then).
struct TBookBuildReport {
    int Files = 0;
    int Failed = 0;
    int Ignored = 0;
    int Positions = 0;
    int Moves = 0;
    int Enabled = 0;        // of Moves, those the thresholds enable
    QStringList Log;        // the lines of the build's log, as shown while it runs
    QString Error;          // the build failed: the half-written book file is removed
    bool Cancelled = false; // stopped by the user: the half-written book file is removed
};

// Hooks of a running build: each log line as it is added, progress (done, total) of a stage
// (the games, then the positions written), and whether to stop now (asked while the folder is
// listed, after each game counted and each position written).
struct TBookBuildHooks {
    std::function<void(const QString&)> Log;
    std::function<void(int, int)> Progress;
    std::function<bool()> Cancelled;
};

// A warning for the user when the thresholds enabled so few of the moves that the engine will
// hardly ever play from the book (under one in a hundred, or under ten), else empty.
QString FewEnabledWarning(const TBookBuildReport& report);

// Builds a new book file from the game records of a folder and writes its log file beside it
// (book path + ".log"). An existing book file is never touched: the build does not start. A
// cancelled or failed build removes the book file it began and writes no log file; a failure
// is told in the log and in Error. Games are read by several threads and counted in file order.
// The records are PGN files, replayed for the book alone (book_pgn_reader.h).
TBookBuildReport BuildBook(const TBookBuildSettings& settings, const TBookBuildHooks& hooks = {});
// The same with games read by source, or by a loader of whole games.
TBookBuildReport BuildBook(const TBookBuildSettings& settings, const TBookGameSource& source,
                           const TBookBuildHooks& hooks = {});
TBookBuildReport BuildBook(const TBookBuildSettings& settings, const TGameLoader& loader,
                           const TBookBuildHooks& hooks = {});

// "hh:mm:ss" of a duration in milliseconds; hours do not wrap.
QString ElapsedText(qint64 milliseconds);
// The summary line of a build.
QString SummaryLine(const TBookBuildReport& report);
