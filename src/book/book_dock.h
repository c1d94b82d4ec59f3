#pragma once

#include "book/book_panel.h"

#include <QObject>

class QAction;
class QDockWidget;
class QLabel;
class QMainWindow;
class QMenu;
class TBookMoveView;
class TccBoard;
class TdmMain;
class TGameController;

// The book panel in the main window: the dock "开局库信息" with its grid and row menu, the
// view-menu switch, the tool-bar button "自动开局库" with the book-type label, bound to the
// panel's logic, the menu "开局库" that opens and closes book files and switches variety, and the
// book maker "制作开局库" of the file menu. It answers the panel's questions with dialogs.
class TBookDock : public QObject, public IBookPrompts {
    Q_OBJECT

public:
    TBookDock(QMainWindow& window, TGameController& game, TdmMain& dataModule, TccBoard* board);

    // Opens the books of the program folder; what cannot be opened is told once, without
    // holding up the start.
    void OpenBooks();
    void CloseBooks();
    // Puts the book file at path in the place of role's book and keeps the choice in the
    // settings; a file that cannot be used is told in a box. True when it is in use.
    bool UseBook(TBookRole role, const QString& path);
    void CloseBook(TBookRole role);

    TBookPanel& Panel() { return FPanel; }
    QDockWidget* Dock() const { return FDock; }

    bool EditBookMove(TBookMoveStruct& record, bool adding) override;
    bool Confirm(const QString& question) override;

private:
    void BuildDock();
    void BuildMenu();
    void BuildToolbar();
    void AddMakeBook();
    void BuildBookMenu();
    void ShowBooks();
    void KeepBookFiles(TBookRole role, const QString& path);
    int FocusedRow() const;
    void ShowError(const QString& message);

    QMainWindow& FWindow;
    TGameController& FGame;
    TdmMain& FDataModule;
    TBookPanel FPanel;
    QDockWidget* FDock = nullptr;
    TBookMoveView* FGrid = nullptr;
    QMenu* pmBookMove = nullptr;
    QAction* miEditBookMove = nullptr;
    QAction* miDeleteBookMove = nullptr;
    QAction* BookAutoBarButton = nullptr;
    QAction* actMakeBook = nullptr;
    QLabel* openBookButton = nullptr;
    QLabel* lblBooks = nullptr; // the books in use, at the top of the panel
    QMenu* mnuBook = nullptr;
    QAction* actBookVariety = nullptr;
};
