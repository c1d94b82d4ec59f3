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

// Reads one game record into game (from the start position); false when it cannot be read,
// holds no move or has an illegal move.
using TGameLoader = std::function<bool(const QString& path, TccPosition& game)>;

// What a build did; Error is set when it stopped early (nothing written then).
struct TBookBuildReport {
    int Files = 0;
    int Failed = 0;
    int Ignored = 0;
    int Positions = 0;
    int Moves = 0;
    QStringList Log; // the lines of the build's log, as shown while it runs
    QString Error;
};

// Hooks of a running build: each log line as it is added, progress (done, total) of a stage.
struct TBookBuildHooks {
    std::function<void(const QString&)> Log;
    std::function<void(int, int)> Progress;
};

// Builds a new book file from the game records of a folder and writes its log file beside it
// (book path + ".log"). An existing book file is never touched: the build does not start.
TBookBuildReport BuildBook(const TBookBuildSettings& settings, const TGameLoader& loader,
                           const TBookBuildHooks& hooks = {});

// "hh:mm:ss" of a duration in milliseconds; hours do not wrap.
QString ElapsedText(qint64 milliseconds);
// The summary line of a build.
QString SummaryLine(const TBookBuildReport& report);
