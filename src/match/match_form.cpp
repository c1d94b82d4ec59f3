#include "match/match_form.h"

#include "match/match_openings.h"

bool MatchOptionsFromForm(const TMatchForm& form, TMatchOptions& options, QString& error) {
    QStringList args;
    for (const TMatchFormEngine& engine : form.Engines) {
        args << QStringLiteral("-engine") << QStringLiteral("cmd=") + engine.Command.trimmed();
        if (!engine.Name.trimmed().isEmpty())
            args << QStringLiteral("name=") + engine.Name.trimmed();
        args << engine.Settings.split(u' ', Qt::SkipEmptyParts);
    }
    args << QStringLiteral("-games") << QString::number(form.Games) << QStringLiteral("-concurrency")
         << QString::number(form.Concurrency);
    if (form.Repeat)
        args << QStringLiteral("-repeat");
    switch (form.Openings) {
    case TOpeningChoice::ShippedBook:
        break;
    case TOpeningChoice::Book:
        args << QStringLiteral("-openings") << QStringLiteral("book=") + form.OpeningFile
             << QStringLiteral("depth=%1").arg(form.BookDepth);
        break;
    case TOpeningChoice::File:
        args << QStringLiteral("-openings") << QStringLiteral("file=") + form.OpeningFile;
        break;
    case TOpeningChoice::StartPosition:
        args << QStringLiteral("-openings") << QStringLiteral("none");
        break;
    }
    options = {};
    if (!ParseMatchOptions(args, options, error))
        return false;
    if (form.Openings == TOpeningChoice::ShippedBook) {
        options.Openings.Book = ShippedBook(form.ProgramFolder);
        options.Openings.Depth = form.BookDepth;
    }
    options.PgnOut = form.PgnOut;
    options.WorkingFolder = form.WorkingFolder;
    return true;
}
