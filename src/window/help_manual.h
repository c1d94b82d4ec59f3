#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The manual, shipped as HTML pages in a folder per language ("zh", "en"): which file serves a
// page (the Chinese one where the language has none), each page's title, and a search of the
// pages' plain text. Headless; the help window is a view over it.
class THelpManual {
public:
    // The pages in contents order, by file name without ".html".
    static const QStringList& PageNames();

    // Reads every page once; language is "zh" or "en".
    THelpManual(const QString& folder, const QString& language);

    // The file of a page, or empty when the page is unknown or missing in both languages.
    QString PagePath(const QString& name) const;
    // The page's <title>, or its name when it has none or is missing.
    QString Title(const QString& name) const;
    // The pages, in contents order, whose text holds every word of `text` (any case); all pages
    // for a text without words.
    QStringList Search(const QString& text) const;

    // The text a reader sees: the body without tags, scripts or the head, entities decoded,
    // whitespace runs cut to one blank.
    static QString PlainText(const QString& html);

private:
    struct TPage {
        QString Name;
        QString Path;
        QString Title;
        QString Text;
    };
    const TPage* Find(const QString& name) const;

    QList<TPage> FPages;
};
