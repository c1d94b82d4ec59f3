#include "records/xqf_loader.h"

#include "position/tcc_position.h"
#include "records/record_messages.h"
#include "records/xqf_format.h"
#include "records/xqf_messages.h"
#include "records/xqf_reader.h"

#include <QFile>
#include <memory>

namespace {

TRecordLoad Refused(TRecordLoad result, const QString& message) {
    result.Ok = false;
    result.Error = message;
    return result;
}

QString CutText(const TccXqf::TCut& cut) {
    const QString move = QString::fromStdString(cut.Text);
    return cut.TooLong
               ? QStringLiteral("too long at move %1").arg(move)
               : QStringLiteral("%1 move %2").arg(cut.Illegal ? u"illegal" : u"unreadable", move);
}

// The cut fields tell where the main line broke, as for the other formats; a variation that broke
// while the main line is whole is only told in the reason, like the PGN tree's.
void TellCut(const TccXqf& xqf, TRecordLoad& result) {
    result.MovesRead = xqf.m_MovesRead;
    result.MovesKept = xqf.m_Game.LastIndex();
    const TccXqf::TCut& cut = xqf.m_MainCut;
    if (cut.Ply == 0) {
        if (xqf.m_OtherCut.Ply > 0)
            result.CutReason = CutText(xqf.m_OtherCut) +
                               QStringLiteral(" in a variation at ply %1").arg(xqf.m_OtherCut.Ply);
        return;
    }
    result.CutPly = cut.Ply;
    result.CutMove = QString::fromStdString(cut.Text);
    result.Cut = cut.TooLong   ? TRecordLoad::TCut::TooLong
                 : cut.Illegal ? TRecordLoad::TCut::Illegal
                               : TRecordLoad::TCut::Unreadable;
    result.CutReason = CutText(cut);
}

} // namespace

bool LooksLikeXqf(const QByteArray& firstBytes) {
    return firstBytes.size() > int(xqf::kVersion) && firstBytes.startsWith("XQ") &&
           uint8_t(firstBytes[xqf::kVersion]) <= xqf::kLastKnownVersion;
}

TRecordLoad LoadXqfBytes(const QByteArray& bytes, const QString& fileName, TccPosition& target,
                         TMoveTree* tree) {
    if (bytes.size() > kMaxRecordBytes)
        return Refused({}, records_msg::RecordTooLarge(fileName, bytes.size(), kMaxRecordBytes));
    // The reader holds a whole game and its tree: on the heap, not the caller's stack.
    const auto xqf = std::make_unique<TccXqf>();
    const TccXqf::TStatus status = xqf->Read(bytes);
    TRecordLoad result;
    result.CutReason = QString::fromStdString(xqf->m_Problem);
    switch (status) {
    case TccXqf::TStatus::NotXqf:
        return Refused(result, records_msg::InvalidXqf(fileName));
    case TccXqf::TStatus::Damaged:
        return Refused(result, records_msg::DamagedXqf(fileName));
    case TccXqf::TStatus::Unplayable:
        return Refused(result, records_msg::UnplayableXqf(fileName));
    case TccXqf::TStatus::Read:
        break;
    }
    TellCut(*xqf, result);
    // A record is its moves, or a position of its own.
    if (result.MovesKept == 0 && xqf->m_Game.GetFenAt(0) == TccPosition::kStartFen) {
        if (result.CutReason.isEmpty())
            result.CutReason = QStringLiteral("no move");
        return Refused(result, records_msg::InvalidXqf(fileName));
    }
    result.Ok = true;
    target = std::move(xqf->m_Game);
    if (tree)
        *tree = std::move(xqf->m_Tree);
    return result;
}

TRecordLoad LoadXqfFile(const QString& path, TccPosition& target, TMoveTree* tree) {
    QFile file(path);
    TRecordLoad failure;
    if (!file.open(QIODevice::ReadOnly)) {
        failure.CutReason = QStringLiteral("cannot read the file: %1").arg(file.errorString());
        return Refused(failure, records_msg::InvalidXqf(path));
    }
    if (file.size() > kMaxRecordBytes) {
        failure.CutReason = QStringLiteral("too large");
        return Refused(failure, records_msg::RecordTooLarge(path, file.size(), kMaxRecordBytes));
    }
    return LoadXqfBytes(file.readAll(), path, target, tree);
}
