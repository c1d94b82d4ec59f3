#pragma once

#include "book/book_move_model.h"
#include "book/open_books.h"
#include "game/game_hooks.h"

#include <QObject>

class TGameController;

// What the book panel asks the user; the window answers with dialogs, tests answer directly.
class IBookPrompts {
public:
    virtual ~IBookPrompts() = default;
    // The edit dialog on record; true when closed with OK (record then holds the new values).
    virtual bool EditBookMove(TBookMoveStruct& record, bool adding) = 0;
    // A yes-or-no question whose default is No; true for Yes.
    virtual bool Confirm(const QString& question) = 0;
};

// The book panel's logic: the three books answering the game controller (panel refresh, the
// engine's book move, moves offered with Ctrl), the grid's rows, and playing, editing, deleting
// and adding rows. Every write goes to the book that answered the last lookup.
class TBookPanel : public QObject, public IGameBook {
    Q_OBJECT

public:
    TBookPanel(TGameController& game, IBookPrompts& prompts, QObject* parent = nullptr);
    ~TBookPanel() override;

    // Opens "op_book.obk" and the two side books of the program folder; the messages for the
    // user, each once.
    QStringList OpenBooks(const QString& programFolder);
    void CloseBooks();
    // Puts the file at path in the place of the book of role and looks again; empty, or the
    // message for the user.
    QString OpenBook(TBookRole role, const QString& path);
    void CloseBook(TBookRole role);
    // The books in use by file name, for the panel's title: "op_book.obk, 红: a.obk", with the
    // notice of a busy book after it.
    QString Title() const;
    // The same with whole paths, one book a line, for the status tip.
    QString Tip() const;
    // Chooses among the enabled moves at random by score; off, the best is played.
    void SetVariety(bool on) { FBooks.SetVariety(on); }

    TOpenBooks& Books() { return FBooks; }
    const QString& Notice() const { return FNotice; }
    TBookMoveModel& Model() { return FModel; }

    // BookAutoBarButtonClick: chooses the side books by the side to move, and looks again.
    void SetBookAuto(bool on);
    // Looks the game's current position up when a book serves its side to move.
    void RefreshBookPanel();

    // The grid's commands on a row of the model; a row outside the model does nothing.
    void cxgvBookMoveCellDblClick(int row);
    void miEditBookMoveClick(int row);
    void miDeleteBookMoveClick(int row);

    // --- the game controller's side ---
    bool HasBookFor(int side) const override;
    void RefreshPanel(const TccPosition& position) override;
    void GameStarted() override;
    int OwnBookPick(const TccPosition& position) override;
    void AddBookMove(const TccPosition& game, int move) override;

Q_SIGNALS:
    // The caption of the label openBookButton.
    void TypeCaptionChanged(const QString& caption);
    // A move offered to the book is shown on the board while the dialog is open.
    void MoveOffered(int from, int to);
    // A failure to show the user in an error box.
    void ErrorRaised(const QString& message);
    // What the panel tells beside its title (a book that is busy), or empty.
    void NoticeChanged(const QString& notice);
    // A book was opened or closed: Title() and Tip() changed.
    void BooksChanged();

private:
    bool ValidRow(int row) const { return row >= 0 && row < FModel.rowCount(); }
    void Report(const QString& error);

    TGameController& FGame;
    IBookPrompts& FPrompts;
    TOpenBooks FBooks;
    TBookMoveModel FModel;
    QString FNotice;
};
