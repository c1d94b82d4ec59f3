#pragma once

#include "window/help_manual.h"

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

// The manual read inside the program: the contents on the left, narrowed by a search of every
// page's text, the page on the right. A view over THelpManual; links between pages stay in the
// window, and nothing needs a web browser.
class THelpWindow : public QWidget {
    Q_OBJECT

public:
    // folder holds "zh" and "en"; language is "zh" or "en". A page missing in the language's
    // folder is read from the Chinese one.
    THelpWindow(const QString& folder, const QString& language, QWidget* parent = nullptr);

    // Shows a page by name; false when it does not exist.
    bool ShowPage(const QString& name);
    QString CurrentPage() const;
    // Keeps in the contents only the pages that hold every word of the text.
    void Search(const QString& text);
    QStringList ListedPages() const;
    QTextBrowser* Browser() const { return FBrowser; }

private:
    void PageChosen();

    THelpManual FManual;
    QLineEdit* FSearch = nullptr;
    QListWidget* FContents = nullptr;
    QTextBrowser* FBrowser = nullptr;
};

// The manual's page about what a widget belongs to (a panel, a dialog, the link's bar), for F1;
// "playing" for the board and anything else.
QString HelpPageFor(const QWidget* widget);
