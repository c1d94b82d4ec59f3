#pragma once

#include "engine/engine_options.h"
#include "game/adjudicator.h"
#include "match/match_stats.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// How long an engine may think: a depth, a node count, a time per move and a game clock may be
// combined; the clock is the only one that can lose a game on time.
struct TSearchLimit {
    int Depth = 0;      // 0: none
    qint64 Nodes = 0;   // 0: none
    int MoveTimeMs = 0; // 0: none
    bool Clock = false; // a game clock: BaseMs for every ClockMoves moves (0: the whole game)
    int ClockMoves = 0;
    qint64 BaseMs = 0;
    qint64 IncrementMs = 0;
    int MarginMs = 0; // how far past its time an engine may answer before it loses on time
    int StallMs = 0;  // a search without a time limit that takes longer loses; 0: no limit

    bool IsSet() const { return Depth > 0 || Nodes > 0 || MoveTimeMs > 0 || Clock; }
    // The time control as a PGN tag writes it: "40/60+1", "60+0.5", "-" without a clock.
    QString TagText() const;
};

// One engine of a match: the program with its arguments, started without a shell.
struct TMatchEngineSpec {
    QString Name;
    QString Program;
    QStringList Arguments;
    TEngineProtocol Protocol = TEngineProtocol::Auto;
    QList<QPair<QString, QString>> Options; // sent in this order after the engine starts
    TSearchLimit Limit;
};

// Where the games start: the start position, positions from an EPD or PGN file played for
// `Plies` of their moves, or lines of `Depth` plies walked in an opening book.
struct TOpeningSource {
    QString File;
    QString Format; // "epd" or "pgn"; empty: by the file's extension
    QString Book;   // an opening book file, walked from the start position
    int Depth = 8;  // plies walked in the book
    bool Random = false; // files: shuffled; a book: other lines on every run
    int Plies = 0;       // moves of a PGN game to keep; 0: all
    int Start = 1;       // the first opening to use, from 1
};

struct TMatchOptions {
    QList<TMatchEngineSpec> Engines;
    int Games = 2;          // per pairing
    int Concurrency = 1;    // games played at once
    bool Gauntlet = false;  // the first engine against each other, not every two
    int RatingInterval = 0; // games between tables printed while it runs; 0: at the end only
    bool Repeat = false;    // each opening played twice, colours swapped
    bool Recover = false;   // a crashed engine is restarted and the match goes on
    int MaxMoves = 0;       // moves of each side after which a game is drawn; 0: no limit
    int MoveLimit = 60;     // the rules' limit of moves of each side without a capture; 0: off
    TAdjudication Adjudication;
    TOpeningSource Openings;
    bool OpeningsGiven = false; // -openings was given, if only as "none"
    QString PgnOut;
    QString WorkingFolder; // where the engines run (and -log writes); empty: the current folder
    bool Log = false;
    std::optional<TSprt> Sprt; // stops the match once it decides
};

// Splits an engine command into the program and its arguments as a shell would split words
// ("quotes" and 'quotes' group blanks), without running a shell. False for an empty command or
// an unclosed quote.
bool SplitEngineCommand(const QString& command, QString& program, QStringList& arguments);

// Reads the match command's arguments. False with `error` set for anything it cannot use.
bool ParseMatchOptions(const QStringList& args, TMatchOptions& options, QString& error);
