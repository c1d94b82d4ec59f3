#pragma once

#include "book/book_database.h"
#include "book/book_move.h"
#include "position/tcc_position.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <random>
#include <vector>

// Which of the three books: the general one, or the one that favours Red or Black.
enum class TBookRole { General, Red, Black };

// The general book and the two books that favour Red and Black, with the lookup of a position
// (own key, else mirror key), the choice of the engine's book move and the writes of the book
// panel. A book that is not open answers nothing and never raises.
class TOpenBooks {
    Q_DECLARE_TR_FUNCTIONS(TOpenBooks)

public:
    static const QString kGeneralFile; // "op_book.obk"
    static const QString kRedFile;     // "quendlew.obk"
    static const QString kBlackFile;   // "quendleb.obk"
    static const QString kGeneralName; // "OpenBook", the database name writes go to by default

    TOpenBooks();

    // Opens the general book at generalPath and the side books found in sideFolder. Returns
    // the messages for the user, each once: a missing general book, files that are not books,
    // books another program holds locked.
    QStringList OpenBooks(const QString& generalPath, const QString& sideFolder);
    // "开局库文件op_book.obk不存在。", the message of a missing general book.
    static QString MissingGeneralMessage();
    void CloseBooks();
    // Opens the file at path as the book of role in place of the one there; empty, or the
    // message for the user (the role has no book then, except a busy one, kept to ask again).
    QString OpenBook(TBookRole role, const QString& path);
    void CloseBook(TBookRole role);
    // The file of the book of role, empty when none is open.
    QString BookPath(TBookRole role) const;

    bool BookOpen() const { return FGeneral.IsOpen(); }
    bool RedBookOpen() const { return FRed.IsOpen(); }
    bool BlackBookOpen() const { return FBlack.IsOpen(); }
    // The general book, or the side's own book, is open.
    bool IsBookUsable(int side) const;

    bool BookAuto() const { return FBookAuto; }
    void SetBookAuto(bool on) { FBookAuto = on; }

    // Fills the lists for the position and the type caption. Returns a message for the user
    // when the book failed to answer (it is then closed and reported only this once). A book
    // that another program holds locked answers nothing at once: BusyBook() names it.
    QString LookupBookMoves(const TccPosition& position);
    // Keeps the books' reads open across a run of lookups (see TBookDatabase); off again, they
    // are ended and other programs may write.
    void SetKeepReading(bool on);
    // The path of the book that was busy at the last lookup, or empty.
    const QString& BusyBook() const { return FBusyBook; }

    // The legal enabled move of the last lookup with the highest score (the later of equals,
    // never a negative score), or 0. With variety, a legal enabled move drawn at random with
    // its score as weight (the highest-score rule when every weight is 0).
    int ChooseBookMove(const TccPosition& position);
    void SetVariety(bool on) { FVariety = on; }
    bool Variety() const { return FVariety; }
    // The draws of one game: the same seed gives the same openings.
    void SeedVariety(uint64_t seed) { FRandom.seed(seed); }

    const std::vector<TBookMoveEntry>& BookMoves() const { return FBookMoves; }
    const std::vector<TBookMoveEntry>& EnabledBookMoves() const { return FEnabledBookMoves; }
    // Database name of the book that answered the last lookup; "OpenBook" when none did.
    const QString& CurBookName() const { return FCurBookName; }
    // "综合开局库", "红优开局库" or "黑优开局库": the book the last lookup asked.
    QString TypeCaption() const;

    // --- writes, each to the book of the record (BookPath); empty or the error text ---
    QString UpdateBookMove(const TBookMoveStruct& record);
    QString DeleteBookMove(const TBookMoveStruct& record);
    // A new row for a move of the position, with the numbers a user starts from, addressed to
    // the book the panel shows: the one that answered the last lookup, else the general book,
    // else the book that was asked.
    TBookMoveStruct NewBookMove(const TccPosition& position, int move);
    // Whether the record's book holds the move under the own key, or its mirror image under the
    // mirror key.
    bool HasBookMove(const TccPosition& position, const TBookMoveStruct& record);
    // The same for the book a new row of move would go to.
    bool HasBookMove(const TccPosition& position, int move) {
        return HasBookMove(position, NewBookMove(position, move));
    }
    // Stores a new row in the record's book: under the own key when that book knows the
    // position by it, else mirrored under the mirror key (a symmetric position keeps the move
    // as made).
    QString InsertBookMove(const TccPosition& position, TBookMoveStruct record);

private:
    TBookDatabase& BookOf(TBookRole role);
    const TBookDatabase& BookOf(TBookRole role) const;
    TBookDatabase* BookAt(const QString& path);
    TBookDatabase* ChooseBook(int side);
    void SetBoard(const TccPosition& position);

    TBookDatabase FGeneral;
    TBookDatabase FRed;
    TBookDatabase FBlack;
    bool FBookAuto = false;
    bool FVariety = false;
    std::mt19937_64 FRandom;
    std::vector<TBookMoveEntry> FBookMoves;
    std::vector<TBookMoveEntry> FEnabledBookMoves;
    std::vector<TBookRow> FRows;
    QString FCurBookName;
    TBookDatabase* FAsked = nullptr;    // the book the last lookup asked
    TBookDatabase* FAnswered = nullptr; // the book that answered it, or none
    const char* FTypeCaption; // untranslated: a lookup makes no text
    QString FBusyBook;
    TccPosition FBoard; // scratch copy of the board asked about
};
