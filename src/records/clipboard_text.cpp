#include "records/clipboard_text.h"

#include "position/tcc_position.h"
#include "records/record_messages.h"

namespace {

constexpr qsizetype kPastedFenLimit = 254; // the text buffer held 255 with its terminator

} // namespace

QString PositionClipText(const TccPosition& position) {
    return QString::fromStdString(position.GetFenAt(position.m_CurIndex));
}

QString GameListClipText(const TccPosition& position) {
    QString text =
        QStringLiteral("[FEN \"%1\"]\n").arg(QString::fromStdString(position.GetFenAt(0)));
    for (int i = 1; i <= position.LastIndex(); ++i)
        text += QString::fromStdString(position.m_MoveList[size_t(i)].ChineseText) + u'\n';
    return text;
}

bool ReadPositionText(const QString& text, std::string& fen, QString& error) {
    const QString pasted = text.left(kPastedFenLimit).trimmed();
    std::string checked = pasted.toStdString();
    if (!TccPosition::IsPlayableFen(checked)) {
        error = records_msg::InvalidFen(pasted);
        return false;
    }
    fen = std::move(checked);
    return true;
}
