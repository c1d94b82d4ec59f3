#include "records/record_loader.h"

#include "position/tcc_position.h"
#include "records/move_tree.h"
#include "records/mxq_reader.h"
#include "records/pgn_reader.h"
#include "records/record_messages.h"
#include "records/xqf_loader.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <string>

namespace {

// What a reader tells of where the game broke; both readers have these members.
template <class TReader>
void TellCut(const TReader& reader, const TccPosition& game, TRecordLoad& result) {
    result.MovesRead = reader.m_MovesRead;
    result.MovesKept = game.LastIndex();
    if (reader.m_CutText.empty())
        return;
    result.CutPly = result.MovesKept + 1;
    result.CutMove = QString::fromStdString(reader.m_CutText);
    result.Cut = reader.m_TooLong      ? TRecordLoad::TCut::TooLong
                 : reader.m_CutIllegal ? TRecordLoad::TCut::Illegal
                                       : TRecordLoad::TCut::Unreadable;
    result.CutReason = reader.m_TooLong ? QStringLiteral("too long at move %1").arg(result.CutMove)
                                        : QStringLiteral("%1 move %2").arg(
                                              reader.m_CutIllegal ? u"illegal" : u"unreadable",
                                              result.CutMove);
}

TRecordLoad Refused(TRecordLoad result, const QString& message) {
    result.Ok = false;
    result.Error = message;
    return result;
}

// One reading of PGN bytes in one encoding.
struct TPgnAttempt {
    TccPosition Game;
    TccPgn Pgn;
    std::unique_ptr<TMoveTree> Tree; // when the record's tree is wanted
    size_t Handed = 0;               // bytes handed to the reader

    // Moves kept; a refused start keeps none.
    int Kept() const { return Pgn.m_FenRefused ? -1 : Game.LastIndex(); }
};

std::unique_ptr<TPgnAttempt> ReadAs(std::string_view bytes, TRecordEncoding encoding,
                                    bool withTree) {
    auto attempt = std::make_unique<TPgnAttempt>();
    if (withTree) {
        attempt->Tree = std::make_unique<TMoveTree>();
        attempt->Pgn.SetTree(attempt->Tree.get());
    }
    attempt->Handed = ForEachLine(bytes, encoding, [&](std::string_view line) {
        return attempt->Pgn.ReadLine(line, attempt->Game);
    });
    attempt->Pgn.FinishTree();
    return attempt;
}

// A comment read as UTF-8 with a stray bad byte holds it: replaced as the header fields are.
void ReplaceBadBytesInComments(TMoveTree& tree) {
    std::vector<TMoveNode*> pending{tree.Root()};
    while (!pending.empty()) {
        TMoveNode* node = pending.back();
        pending.pop_back();
        if (!IsValidUtf8(node->Comment))
            node->Comment = QString::fromUtf8(node->Comment).toStdString();
        for (const auto& child : node->Children)
            pending.push_back(child.get());
    }
}

// Reads the first game of the bytes in the encoding that keeps the most moves; each candidate
// stops where its reading broke, so a wrong one costs little.
std::unique_ptr<TPgnAttempt> ReadBestEncoding(std::string_view bytes, TRecordEncoding& chosen,
                                              bool withTree) {
    std::unique_ptr<TPgnAttempt> utf8 = ReadAs(bytes, TRecordEncoding::Utf8, withTree);
    chosen = TRecordEncoding::Utf8;
    if (IsValidUtf8(bytes.substr(0, utf8->Handed)))
        return utf8;
    std::unique_ptr<TPgnAttempt> best = ReadAs(bytes, TRecordEncoding::Gb18030, withTree);
    chosen = TRecordEncoding::Gb18030;
    if (!best->Pgn.m_CutText.empty() || best->Kept() <= 0) {
        std::unique_ptr<TPgnAttempt> big5 = ReadAs(bytes, TRecordEncoding::Big5, withTree);
        if (big5->Kept() > best->Kept()) {
            best = std::move(big5);
            chosen = TRecordEncoding::Big5;
        }
    }
    // UTF-8 with a stray bad byte (in a tag, a comment, a last character cut short).
    if (utf8->Kept() > best->Kept()) {
        chosen = TRecordEncoding::Utf8;
        for (std::string& field : utf8->Pgn.m_Fields)
            field = QString::fromUtf8(field).toStdString();
        if (utf8->Tree)
            ReplaceBadBytesInComments(*utf8->Tree);
        return utf8;
    }
    return best;
}

// The reading made a game: a move, or a position of its own set up by the FEN tag.
bool HoldsGame(const TPgnAttempt& attempt) {
    if (attempt.Pgn.m_FenRefused)
        return false;
    return attempt.Game.LastIndex() > 0 ||
           (!attempt.Pgn.m_Fields[TccPgn::Fen].empty() &&
            attempt.Game.GetFenAt(0) != TccPosition::kStartFen);
}

TRecordLoad Outcome(const TPgnAttempt& attempt) {
    TRecordLoad result;
    TellCut(attempt.Pgn, attempt.Game, result);
    result.Ok = HoldsGame(attempt);
    if (attempt.Pgn.m_FenRefused)
        result.CutReason = QStringLiteral("FEN refused: %1")
                               .arg(QString::fromStdString(attempt.Pgn.m_Fields[TccPgn::Fen]));
    else if (result.MovesRead == 0 && !result.Ok)
        result.CutReason = QStringLiteral("no move");
    return result;
}

QString TooLarge(const QString& fileName, qint64 size) {
    return records_msg::RecordTooLarge(fileName, size, kMaxRecordBytes);
}

// Loads a file's bytes with the format's reader; a file that cannot be read, or is too large,
// is refused with the format's message.
using TBytesLoader =
    std::function<TRecordLoad(const QByteArray&, const QString&, TccPosition&)>;
TRecordLoad LoadFile(const QString& path, TccPosition& target, const TBytesLoader& loadBytes,
                     QString (*refusal)(const QString&)) {
    QFile file(path);
    TRecordLoad failure;
    if (!file.open(QIODevice::ReadOnly)) {
        failure.CutReason = QStringLiteral("cannot read the file: %1").arg(file.errorString());
        return Refused(failure, refusal(path));
    }
    if (file.size() > kMaxRecordBytes) {
        failure.CutReason = QStringLiteral("too large");
        return Refused(failure, TooLarge(path, file.size()));
    }
    return loadBytes(file.readAll(), path, target);
}

} // namespace

TRecordKind RecordKindOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(u"pgn", Qt::CaseInsensitive) == 0)
        return TRecordKind::Pgn;
    if (suffix.compare(u"mxq", Qt::CaseInsensitive) == 0)
        return TRecordKind::Mxq;
    if (suffix.compare(u"xqf", Qt::CaseInsensitive) == 0)
        return TRecordKind::Xqf;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && LooksLikeXqf(file.read(4)))
        return TRecordKind::Xqf;
    return TRecordKind::None;
}

namespace {

// Takes a reading into the target (and the tree) when it made a game; else refuses it.
TRecordLoad TakeReading(TPgnAttempt& read, TRecordEncoding encoding, const QString& fileName,
                        TccPosition& target, TMoveTree* tree) {
    TRecordLoad result = Outcome(read);
    result.Encoding = encoding;
    if (!result.Ok)
        return Refused(result, records_msg::InvalidPgn(fileName));
    TccPosition& game = read.Game;
    std::string* fields[] = {&game.m_Event, &game.m_Site,      &game.m_Date,
                             &game.m_Round, &game.m_Red,       &game.m_RedTeam,
                             &game.m_Black, &game.m_BlackTeam, &game.m_Result};
    for (int field = TccPgn::Event; field <= TccPgn::Result; ++field)
        *fields[field] = std::move(read.Pgn.m_Fields[size_t(field)]);
    target = std::move(game);
    if (tree && read.Tree)
        *tree = std::move(*read.Tree);
    return result;
}

} // namespace

TRecordLoad LoadPgnBytes(const QByteArray& bytes, const QString& fileName, TccPosition& target) {
    return LoadPgnBytes(bytes, fileName, target, nullptr);
}

TRecordLoad LoadPgnBytes(const QByteArray& bytes, const QString& fileName, TccPosition& target,
                         TMoveTree* tree) {
    if (bytes.size() > kMaxRecordBytes)
        return Refused({}, TooLarge(fileName, bytes.size()));
    TRecordEncoding encoding{};
    const std::unique_ptr<TPgnAttempt> read = ReadBestEncoding(
        std::string_view(bytes.constData(), size_t(bytes.size())), encoding, tree != nullptr);
    return TakeReading(*read, encoding, fileName, target, tree);
}

TRecordEncoding GuessPgnEncoding(std::string_view bytes) {
    TRecordEncoding encoding{};
    ReadBestEncoding(bytes, encoding, false);
    return encoding;
}

TRecordLoad LoadPgnBytesAs(const QByteArray& bytes, TRecordEncoding encoding,
                           const QString& fileName, TccPosition& target, TMoveTree* tree) {
    if (bytes.size() > kMaxRecordBytes)
        return Refused({}, TooLarge(fileName, bytes.size()));
    const std::string_view text(bytes.constData(), size_t(bytes.size()));
    const std::unique_ptr<TPgnAttempt> read = ReadAs(text, encoding, tree != nullptr);
    // A UTF-8 file may hold a stray bad byte: it is replaced as when the encoding is guessed.
    if (encoding == TRecordEncoding::Utf8 && !IsValidUtf8(text.substr(0, read->Handed))) {
        for (std::string& field : read->Pgn.m_Fields)
            field = QString::fromUtf8(field).toStdString();
        if (read->Tree)
            ReplaceBadBytesInComments(*read->Tree);
    }
    return TakeReading(*read, encoding, fileName, target, tree);
}

TRecordLoad LoadPgnFile(const QString& path, TccPosition& target) {
    return LoadPgnFile(path, target, nullptr);
}

TRecordLoad LoadPgnFile(const QString& path, TccPosition& target, TMoveTree* tree) {
    return LoadFile(path, target,
                    [tree](const QByteArray& bytes, const QString& fileName, TccPosition& game) {
                        return LoadPgnBytes(bytes, fileName, game, tree);
                    },
                    records_msg::InvalidPgn);
}

TRecordLoad LoadMxqBytes(const QByteArray& bytes, const QString& fileName, TccPosition& target) {
    if (bytes.size() > kMaxRecordBytes)
        return Refused({}, TooLarge(fileName, bytes.size()));
    TccPosition scratch;
    TccMxq mxq;
    mxq.Read(bytes, scratch);
    TRecordLoad result;
    TellCut(mxq, scratch, result);
    if (result.MovesRead == 0)
        result.CutReason = QStringLiteral("no move");
    if (result.MovesKept == 0)
        return Refused(result, records_msg::InvalidMxq(fileName));
    result.Ok = true;
    target = std::move(scratch);
    return result;
}

TRecordLoad LoadMxqFile(const QString& path, TccPosition& target) {
    return LoadFile(path, target, &LoadMxqBytes, records_msg::InvalidMxq);
}

TRecordLoad LoadRecordFile(const QString& path, TccPosition& target) {
    switch (RecordKindOf(path)) {
    case TRecordKind::Pgn:
        return LoadPgnFile(path, target);
    case TRecordKind::Mxq:
        return LoadMxqFile(path, target);
    case TRecordKind::Xqf:
        return LoadXqfFile(path, target);
    case TRecordKind::None:
        break;
    }
    return {};
}

TRecordLoad LoadRecordFile(const QString& path, TccPosition& target, TMoveTree* tree) {
    const TRecordKind kind = RecordKindOf(path);
    if (kind == TRecordKind::Pgn)
        return LoadPgnFile(path, target, tree);
    if (kind == TRecordKind::Xqf)
        return LoadXqfFile(path, target, tree);
    const TRecordLoad load = LoadRecordFile(path, target);
    if (load.Ok && tree)
        *tree = MainLineTree(target);
    return load;
}

QString CutMessage(const TRecordLoad& load, const QString& fileName) {
    switch (load.Cut) {
    case TRecordLoad::TCut::None:
        break;
    case TRecordLoad::TCut::Unreadable:
        return records_msg::CutUnreadable(fileName, load.MovesKept, load.CutPly, load.CutMove);
    case TRecordLoad::TCut::Illegal:
        return records_msg::CutIllegal(fileName, load.MovesKept, load.CutPly, load.CutMove);
    case TRecordLoad::TCut::TooLong:
        return records_msg::CutTooLong(fileName, load.MovesKept);
    }
    return {};
}

TRecordLoad LoadGameListText(const QString& text, TccPosition& target) {
    const std::string utf8 = text.toStdString();
    TPgnAttempt attempt;
    ForEachLine(utf8, TRecordEncoding::Utf8,
                [&](std::string_view line) { return attempt.Pgn.ReadLine(line, attempt.Game); });
    TRecordLoad result = Outcome(attempt);
    // A pasted list is its moves: a position alone is pasted as a position.
    if (result.MovesKept == 0)
        return Refused(result, records_msg::InvalidGameList());
    result.Ok = true;
    target = std::move(attempt.Game);
    return result;
}
