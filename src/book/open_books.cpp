#include "book/open_books.h"

#include "book/book_move_text.h"
#include "position/position_key.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace {

const char* const kMissingGeneral =
    QT_TRANSLATE_NOOP("TOpenBooks", "开局库文件op_book.obk不存在。");
const char* const kGeneralCaption = QT_TRANSLATE_NOOP("TOpenBooks", "综合开局库");
const char* const kRedCaption = QT_TRANSLATE_NOOP("TOpenBooks", "红优开局库");
const char* const kBlackCaption = QT_TRANSLATE_NOOP("TOpenBooks", "黑优开局库");
const char* const kClosed = QT_TRANSLATE_NOOP("TOpenBooks", "开局库%1已经关闭, 没有写入。");

} // namespace

const QString TOpenBooks::kGeneralFile = QStringLiteral("op_book.obk");
const QString TOpenBooks::kRedFile = QStringLiteral("quendlew.obk");
const QString TOpenBooks::kBlackFile = QStringLiteral("quendleb.obk");
const QString TOpenBooks::kGeneralName = QStringLiteral("OpenBook");

TOpenBooks::TOpenBooks()
    : FGeneral(kGeneralName), FRed(QStringLiteral("OpenBookRed")),
      FBlack(QStringLiteral("OpenBookBlack")), FCurBookName(kGeneralName),
      FTypeCaption(kGeneralCaption) {
    FBookMoves.reserve(512);
    FEnabledBookMoves.reserve(512);
    FRows.reserve(512);
}

QStringList TOpenBooks::OpenBooks(const QString& generalPath, const QString& sideFolder) {
    QStringList messages;
    // A book that cannot be read is reported and left out; the others still open.
    const auto open = [&messages](TBookDatabase& book, const QString& path) {
        if (const QString error = book.Open(path); !error.isEmpty())
            messages << error;
    };
    if (QFileInfo::exists(generalPath))
        open(FGeneral, generalPath);
    else
        messages << MissingGeneralMessage();
    const QDir folder(sideFolder);
    if (const QString red = folder.filePath(kRedFile); QFileInfo::exists(red))
        open(FRed, red);
    if (const QString black = folder.filePath(kBlackFile); QFileInfo::exists(black))
        open(FBlack, black);
    return messages;
}

QString TOpenBooks::MissingGeneralMessage() {
    return tr(kMissingGeneral);
}

void TOpenBooks::CloseBooks() {
    FGeneral.Close();
    FRed.Close();
    FBlack.Close();
    FAsked = FAnswered = nullptr;
}

TBookDatabase& TOpenBooks::BookOf(TBookRole role) {
    return const_cast<TBookDatabase&>(std::as_const(*this).BookOf(role));
}

const TBookDatabase& TOpenBooks::BookOf(TBookRole role) const {
    return role == TBookRole::Red ? FRed : role == TBookRole::Black ? FBlack : FGeneral;
}

QString TOpenBooks::OpenBook(TBookRole role, const QString& path) {
    CloseBook(role);
    return BookOf(role).Open(path);
}

void TOpenBooks::CloseBook(TBookRole role) {
    TBookDatabase& book = BookOf(role);
    // The last lookup's rows stay for the grid, but nothing is written through them any more.
    if (FAsked == &book)
        FAsked = nullptr;
    if (FAnswered == &book)
        FAnswered = nullptr;
    book.Close();
}

QString TOpenBooks::TypeCaption() const {
    return tr(FTypeCaption);
}

QString TOpenBooks::BookPath(TBookRole role) const {
    const TBookDatabase& book = BookOf(role);
    return book.IsOpen() ? book.Path() : QString();
}

void TOpenBooks::SetKeepReading(bool on) {
    for (TBookDatabase* book : {&FGeneral, &FRed, &FBlack})
        book->SetKeepReading(on);
}

bool TOpenBooks::IsBookUsable(int side) const {
    return FGeneral.IsOpen() || (FRed.IsOpen() && side == tcc::kRed) ||
           (FBlack.IsOpen() && side == tcc::kBlack);
}

TBookDatabase* TOpenBooks::BookAt(const QString& path) {
    for (TBookDatabase* book : {&FGeneral, &FRed, &FBlack}) {
        if (book->IsOpen() && book->Path() == path)
            return book;
    }
    return nullptr;
}

TBookDatabase* TOpenBooks::ChooseBook(int side) {
    if (FBookAuto && side == tcc::kRed && FRed.IsOpen()) {
        FTypeCaption = kRedCaption;
        return &FRed;
    }
    if (FBookAuto && side == tcc::kBlack && FBlack.IsOpen()) {
        FTypeCaption = kBlackCaption;
        return &FBlack;
    }
    FTypeCaption = kGeneralCaption;
    return &FGeneral;
}

void TOpenBooks::SetBoard(const TccPosition& position) {
    CopyBoard(position, FBoard); // rules and notation read only the board
}

QString TOpenBooks::LookupBookMoves(const TccPosition& position) {
    FBookMoves.clear();
    FEnabledBookMoves.clear();
    FRows.clear();
    FBusyBook.clear();
    FAnswered = nullptr;
    const TPositionKeys keys = ComputePositionKeys(position.m_Pieces, position.m_Side);
    TBookDatabase* book = FAsked = ChooseBook(position.m_Side);
    FCurBookName = kGeneralName;
    if (!book->IsOpen())
        return {};
    bool mirrored = false;
    switch (book->Select(keys.Key, keys.MirrorKey, FRows, mirrored)) {
    case TBookAnswer::Rows:
        break;
    case TBookAnswer::Busy:
        FBusyBook = book->Path();
        return {};
    case TBookAnswer::Failed: {
        const QString error = book->LastError();
        book->Close();
        return error;
    }
    }
    if (FRows.empty())
        return {};
    FCurBookName = book->DatabaseName();
    FAnswered = book;
    const uint64_t key = mirrored ? keys.MirrorKey : keys.Key;
    for (const TBookRow& row : FRows) {
        TBookMoveEntry& entry = FBookMoves.emplace_back();
        entry.Key = key;
        entry.StoredMove = row.Move;
        entry.RealMove = mirrored ? MirrorMove(row.Move) : row.Move;
        entry.Score = row.Score;
        entry.Win = row.Win;
        entry.Draw = row.Draw;
        entry.Lost = row.Lost;
        entry.Enable = row.Enable;
        entry.Flag = row.Flag;
        entry.BookPath = book->Path();
        if (entry.Enable != 0)
            FEnabledBookMoves.push_back(entry);
    }
    return {};
}

int TOpenBooks::ChooseBookMove(const TccPosition& position) {
    SetBoard(position);
    int best = 0, choice = 0;
    int64_t total = 0;
    // The legal candidates with their weights, for a draw among them.
    std::vector<std::pair<int, int64_t>> candidates;
    for (const TBookMoveEntry& entry : FEnabledBookMoves) {
        const int src = tcc::MoveSrc(entry.RealMove), dst = tcc::MoveDst(entry.RealMove);
        if (!tcc::OnBoard(src) || !tcc::OnBoard(dst) || !FBoard.IsLegalMove(src, dst))
            continue;
        if (entry.Score >= best) {
            best = entry.Score;
            choice = entry.RealMove;
        }
        if (FVariety && entry.Score > 0) {
            total += entry.Score;
            candidates.emplace_back(entry.RealMove, total);
        }
    }
    if (total > 0) {
        const int64_t drawn = std::uniform_int_distribution<int64_t>(0, total - 1)(FRandom);
        for (const auto& [move, upTo] : candidates) {
            if (drawn < upTo)
                return move;
        }
    }
    return choice;
}

QString TOpenBooks::UpdateBookMove(const TBookMoveStruct& record) {
    TBookDatabase* book = BookAt(record.BookPath);
    return book ? book->Update(record) : tr(kClosed).arg(QDir::toNativeSeparators(record.BookPath));
}

QString TOpenBooks::DeleteBookMove(const TBookMoveStruct& record) {
    TBookDatabase* book = BookAt(record.BookPath);
    return book ? book->Delete(record.KeyText, record.StoredMove)
                : tr(kClosed).arg(QDir::toNativeSeparators(record.BookPath));
}

TBookMoveStruct TOpenBooks::NewBookMove(const TccPosition& position, int move) {
    SetBoard(position);
    TBookMoveStruct record;
    record.MoveText = BookMoveText(FBoard, move);
    record.StoredMove = move;
    record.Score = 2;
    record.Win = 1;
    record.Enable = 1;
    record.Flag = kBookFlag;
    const TBookDatabase* target = FAnswered                      ? FAnswered
                                  : FGeneral.IsOpen() || !FAsked ? &FGeneral
                                                                 : FAsked;
    record.BookPath = target->Path();
    return record;
}

bool TOpenBooks::HasBookMove(const TccPosition& position, const TBookMoveStruct& record) {
    TBookDatabase* book = BookAt(record.BookPath);
    if (!book)
        return false;
    const TPositionKeys keys = ComputePositionKeys(position.m_Pieces, position.m_Side);
    const int move = record.StoredMove;
    return book->HasMove(keys.Key, move) || book->HasMove(keys.MirrorKey, MirrorMove(move));
}

QString TOpenBooks::InsertBookMove(const TccPosition& position, TBookMoveStruct record) {
    TBookDatabase* book = BookAt(record.BookPath);
    if (!book)
        return tr(kClosed).arg(QDir::toNativeSeparators(record.BookPath));
    const TPositionKeys keys = ComputePositionKeys(position.m_Pieces, position.m_Side);
    const int move = record.StoredMove;
    record.KeyText = BookKeyText(keys.Key);
    record.Flag = kBookFlag;
    // Stored as the book itself holds the position, so that the lookup finds the new row with
    // the others. In a symmetric position the move stays as made, as the user entered it.
    std::vector<TBookRow> rows;
    bool mirrored = false;
    if (keys.MirrorKey != keys.Key &&
        (book->Select(keys.Key, keys.MirrorKey, rows, mirrored) != TBookAnswer::Rows ||
         rows.empty() || mirrored)) {
        record.KeyText = BookKeyText(keys.MirrorKey);
        record.StoredMove = MirrorMove(move);
    }
    return book->Insert(record);
}
