#include "records/record_loader.h"

#include "position/notation.h"
#include "position/tcc_position.h"
#include "records/mxq_reader.h"
#include "records/pgn_reader.h"
#include "records/record_messages.h"

#include <QFile>
#include <QFileInfo>
#include <string>
#include <vector>

namespace {

enum class TMoveForm { Chinese, Grid };

// Replays the moves read into `scratch`, cutting the game at the first one that cannot be read
// or is illegal, and tells in `result` what was kept and why the rest was not.
void ReplayRead(TccPosition& scratch, TMoveForm form, TRecordLoad& result) {
    std::vector<std::string> texts;
    texts.reserve(scratch.m_MoveList.size());
    for (const THistoryMove& entry : scratch.m_MoveList)
        texts.push_back(form == TMoveForm::Chinese ? entry.ChineseText : entry.CoordText);
    result.MovesRead = scratch.LastIndex();
    result.MovesKept =
        form == TMoveForm::Chinese ? scratch.ReplayChineseMoves() : scratch.ReplayMxqMoves();
    if (result.MovesKept == result.MovesRead)
        return;
    // The replay stops on the position before the move it could not take.
    const std::string& text = texts[size_t(result.MovesKept) + 1];
    const int move = form == TMoveForm::Chinese
                         ? scratch.LetterCodeToMove(ChineseToLetterCode(text))
                         : GridToMove(text);
    result.CutPly = result.MovesKept + 1;
    result.CutReason =
        QStringLiteral("%1 move %2")
            .arg(move == 0 ? u"unreadable" : u"illegal", QString::fromStdString(text));
}

TRecordLoad Refused(TRecordLoad result, const QString& message) {
    result.Ok = false;
    result.Error = message;
    return result;
}

// Loads a file's bytes with the format's reader; a file that cannot be read is refused with the
// format's message.
using TBytesLoader = TRecordLoad (*)(const QByteArray&, const QString&, TccPosition&);
TRecordLoad LoadFile(const QString& path, TccPosition& target, TBytesLoader loadBytes,
                     QString (*refusal)(const QString&)) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TRecordLoad failure;
        failure.CutReason = QStringLiteral("cannot read the file: %1").arg(file.errorString());
        return Refused(failure, refusal(path));
    }
    return loadBytes(file.readAll(), path, target);
}

// Reads PGN text into a fresh position and replays it; the caller decides what a refusal says.
TRecordLoad ReadPgn(std::string_view utf8, TccPosition& scratch, TccPgn& pgn) {
    TRecordLoad result;
    pgn.Read(SplitLines(utf8), scratch);
    if (pgn.m_FenRefused) {
        result.MovesRead = scratch.LastIndex(); // moves there were, for callers that keep files
        result.CutReason = QStringLiteral("FEN refused: %1")
                               .arg(QString::fromStdString(pgn.m_Fields[TccPgn::Fen]));
        return result;
    }
    ReplayRead(scratch, TMoveForm::Chinese, result);
    result.Ok = result.MovesKept > 0;
    if (result.MovesRead == 0)
        result.CutReason = QStringLiteral("no move");
    return result;
}

} // namespace

TRecordKind RecordKindOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(u"pgn", Qt::CaseInsensitive) == 0)
        return TRecordKind::Pgn;
    if (suffix.compare(u"mxq", Qt::CaseInsensitive) == 0)
        return TRecordKind::Mxq;
    return TRecordKind::None;
}

TRecordLoad LoadPgnBytes(const QByteArray& bytes, const QString& fileName, TccPosition& target) {
    const std::string text = DecodePgnBytes(bytes);
    TccPosition scratch;
    TccPgn pgn;
    TRecordLoad result = ReadPgn(text, scratch, pgn);
    if (!result.Ok)
        return Refused(result, records_msg::InvalidPgn(fileName));
    std::string* fields[] = {&scratch.m_Event, &scratch.m_Site,      &scratch.m_Date,
                             &scratch.m_Round, &scratch.m_Red,       &scratch.m_RedTeam,
                             &scratch.m_Black, &scratch.m_BlackTeam, &scratch.m_Result};
    for (int field = TccPgn::Event; field <= TccPgn::Result; ++field)
        *fields[field] = std::move(pgn.m_Fields[size_t(field)]);
    target = std::move(scratch);
    return result;
}

TRecordLoad LoadPgnFile(const QString& path, TccPosition& target) {
    return LoadFile(path, target, LoadPgnBytes, records_msg::InvalidPgn);
}

TRecordLoad LoadMxqBytes(const QByteArray& bytes, const QString& fileName, TccPosition& target) {
    TccPosition scratch;
    TccMxq::Read(bytes, scratch);
    TRecordLoad result;
    ReplayRead(scratch, TMoveForm::Grid, result);
    if (result.MovesRead == 0)
        result.CutReason = QStringLiteral("no move");
    if (result.MovesKept == 0)
        return Refused(result, records_msg::InvalidMxq(fileName));
    result.Ok = true;
    target = std::move(scratch);
    return result;
}

TRecordLoad LoadMxqFile(const QString& path, TccPosition& target) {
    return LoadFile(path, target, LoadMxqBytes, records_msg::InvalidMxq);
}

TRecordLoad LoadRecordFile(const QString& path, TccPosition& target) {
    switch (RecordKindOf(path)) {
    case TRecordKind::Pgn:
        return LoadPgnFile(path, target);
    case TRecordKind::Mxq:
        return LoadMxqFile(path, target);
    case TRecordKind::None:
        break;
    }
    return {};
}

TRecordLoad LoadGameListText(const QString& text, TccPosition& target) {
    const std::string utf8 = text.toStdString();
    TccPosition scratch;
    TccPgn pgn;
    TRecordLoad result = ReadPgn(utf8, scratch, pgn);
    if (!result.Ok)
        return Refused(result, records_msg::InvalidGameList());
    target = std::move(scratch);
    return result;
}
