#include "book/open_books.h"

#include "position/position_key.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char* const kMissingGeneral =
    QT_TRANSLATE_NOOP("TOpenBooks", "开局库文件op_book.obk不存在。");
const char* const kGeneralCaption = QT_TRANSLATE_NOOP("TOpenBooks", "综合开局库");
const char* const kRedCaption = QT_TRANSLATE_NOOP("TOpenBooks", "红优开局库");
const char* const kBlackCaption = QT_TRANSLATE_NOOP("TOpenBooks", "黑优开局库");

QString KeyText(uint64_t key) {
    return QString::fromStdString(KeyToText(key));
}

} // namespace

const QString TOpenBooks::kGeneralFile = QStringLiteral("op_book.obk");
const QString TOpenBooks::kRedFile = QStringLiteral("quendlew.obk");
const QString TOpenBooks::kBlackFile = QStringLiteral("quendleb.obk");
const QString TOpenBooks::kGeneralName = QStringLiteral("OpenBook");

TOpenBooks::TOpenBooks()
    : FGeneral(kGeneralName), FRed(QStringLiteral("OpenBookRed")),
      FBlack(QStringLiteral("OpenBookBlack")), FCurBookName(kGeneralName),
      FTypeCaption(tr(kGeneralCaption)) {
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
        messages << tr(kMissingGeneral);
    const QDir folder(sideFolder);
    if (const QString red = folder.filePath(kRedFile); QFileInfo::exists(red))
        open(FRed, red);
    if (const QString black = folder.filePath(kBlackFile); QFileInfo::exists(black))
        open(FBlack, black);
    return messages;
}

void TOpenBooks::CloseBooks() {
    FGeneral.Close();
    FRed.Close();
    FBlack.Close();
}

bool TOpenBooks::IsBookUsable(int side) const {
    return FGeneral.IsOpen() || (FRed.IsOpen() && side == tcc::kRed) ||
           (FBlack.IsOpen() && side == tcc::kBlack);
}

TBookDatabase* TOpenBooks::Book(const QString& databaseName) {
    for (TBookDatabase* book : {&FGeneral, &FRed, &FBlack}) {
        if (book->DatabaseName() == databaseName)
            return book;
    }
    return &FGeneral;
}

TBookDatabase* TOpenBooks::ChooseBook(int side) {
    if (FBookAuto && side == tcc::kRed && FRed.IsOpen()) {
        FTypeCaption = tr(kRedCaption);
        return &FRed;
    }
    if (FBookAuto && side == tcc::kBlack && FBlack.IsOpen()) {
        FTypeCaption = tr(kBlackCaption);
        return &FBlack;
    }
    FTypeCaption = tr(kGeneralCaption);
    return &FGeneral;
}

void TOpenBooks::SetBoard(const TccPosition& position) {
    // Keys and notation depend only on the pieces' squares and the side, which the FEN keeps.
    FBoard.SetFen(position.GetFen());
}

QString TOpenBooks::LookupBookMoves(const TccPosition& position) {
    FBookMoves.clear();
    FEnabledBookMoves.clear();
    FRows.clear();
    SetBoard(position);
    const TPositionKeys keys = ComputePositionKeys(FBoard.m_Pieces, FBoard.m_Side);
    TBookDatabase* book = ChooseBook(FBoard.m_Side);
    FCurBookName = kGeneralName;
    if (!book->IsOpen())
        return {};
    QString key = KeyText(keys.Key);
    bool mirrored = false;
    bool ok = book->Select(key, FRows);
    if (ok && FRows.empty() && keys.MirrorKey != keys.Key) {
        key = KeyText(keys.MirrorKey);
        mirrored = true;
        ok = book->Select(key, FRows);
    }
    if (!ok) {
        const QString error = book->LastError();
        book->Close();
        FRows.clear();
        return error;
    }
    if (FRows.empty())
        return {};
    FCurBookName = book->DatabaseName();
    for (const TBookRow& row : FRows) {
        TBookMoveEntry entry;
        entry.KeyText = key;
        entry.StoredMove = row.Move;
        entry.RealMove = mirrored ? MirrorMove(row.Move) : row.Move;
        entry.MoveText = QString::fromStdString(FBoard.GetChineseMoveText(entry.RealMove));
        if (entry.MoveText.isEmpty()) // a damaged row: still listed, so that it can be deleted
            entry.MoveText = QStringLiteral("%1").arg(entry.RealMove, 4, 16, QLatin1Char('0'));
        entry.Score = row.Score;
        entry.Win = row.Win;
        entry.Draw = row.Draw;
        entry.Lost = row.Lost;
        entry.Enable = row.Enable;
        entry.Flag = row.Flag;
        FBookMoves.push_back(entry);
        if (entry.Enable != 0)
            FEnabledBookMoves.push_back(entry);
    }
    return {};
}

int TOpenBooks::ChooseBookMove(const TccPosition& position) {
    SetBoard(position);
    int best = 0, choice = 0;
    for (const TBookMoveEntry& entry : FEnabledBookMoves) {
        const int src = tcc::MoveSrc(entry.RealMove), dst = tcc::MoveDst(entry.RealMove);
        if (!tcc::OnBoard(src) || !tcc::OnBoard(dst) || !FBoard.IsLegalMove(src, dst))
            continue;
        if (entry.Score >= best) {
            best = entry.Score;
            choice = entry.RealMove;
        }
    }
    return choice;
}

QString TOpenBooks::UpdateBookMove(const TBookMoveStruct& record) {
    return Book(FCurBookName)->Update(record);
}

QString TOpenBooks::DeleteBookMove(const QString& key, int storedMove) {
    return Book(FCurBookName)->Delete(key, storedMove);
}

bool TOpenBooks::HasBookMove(const TccPosition& position, int move) {
    SetBoard(position);
    const TPositionKeys keys = ComputePositionKeys(FBoard.m_Pieces, FBoard.m_Side);
    TBookDatabase* book = Book(FCurBookName);
    return book->HasMove(KeyText(keys.Key), move) ||
           book->HasMove(KeyText(keys.MirrorKey), MirrorMove(move));
}

TBookMoveStruct TOpenBooks::NewBookMove(const TccPosition& position, int move) {
    SetBoard(position);
    TBookMoveStruct record;
    record.MoveText = QString::fromStdString(FBoard.GetChineseMoveText(move));
    record.StoredMove = move;
    record.Score = 2;
    record.Win = 1;
    record.Enable = 1;
    record.Flag = kBookFlag;
    return record;
}

QString TOpenBooks::InsertBookMove(const TccPosition& position, TBookMoveStruct record) {
    SetBoard(position);
    const TPositionKeys keys = ComputePositionKeys(FBoard.m_Pieces, FBoard.m_Side);
    const int move = record.StoredMove;
    record.KeyText = KeyText(keys.Key);
    record.StoredMove = move;
    record.Flag = kBookFlag;
    std::vector<TBookRow> rows;
    // A closed general book knows nothing: the own key is taken. In a symmetric position the
    // move stays as made, so that the panel lists it as the user entered it.
    if (keys.MirrorKey != keys.Key && FGeneral.IsOpen() && FGeneral.Select(record.KeyText, rows) &&
        rows.empty()) {
        record.KeyText = KeyText(keys.MirrorKey);
        record.StoredMove = MirrorMove(move);
    }
    return Book(FCurBookName)->Insert(record);
}
