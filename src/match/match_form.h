#pragma once

#include "match/match_options.h"

#include <QList>
#include <QString>

// What the match dialog asks for, as the user typed it.
struct TMatchFormEngine {
    QString Name;
    QString Command;  // the program and its arguments, as cmd= takes them
    QString Settings; // further key=value words of -engine: "depth=5 proto=fairy"
};

enum class TOpeningChoice { ShippedBook, Book, File, StartPosition };

struct TMatchForm {
    QList<TMatchFormEngine> Engines;
    int Games = 10;
    bool Repeat = true;
    int Concurrency = 1;
    TOpeningChoice Openings = TOpeningChoice::ShippedBook;
    QString OpeningFile; // the book, or the EPD or PGN file
    int BookDepth = 8;
    QString PgnOut;
    QString WorkingFolder;
    QString ProgramFolder; // where the shipped book is looked for
};

// The match options of the form, read by the command line's own parser so that both take the
// same words and give the same messages. False with `error` for what it cannot use.
bool MatchOptionsFromForm(const TMatchForm& form, TMatchOptions& options, QString& error);
