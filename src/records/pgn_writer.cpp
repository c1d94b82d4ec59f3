#include "records/pgn_writer.h"

#include "position/tcc_position.h"
#include "records/record_text.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace {

// A tag is one line: a line break inside a value (an MXQ record may hold one) would turn the rest
// of the value into move text and lose the game when the file is read again.
QString Tag(const char* name, const std::string& value) {
    QString text = QString::fromStdString(value);
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return QStringLiteral("[%1 \"%2\"]").arg(QLatin1String(name), text);
}

QString MoveText(const TccPosition& position, int index) {
    return QString::fromStdString(position.m_MoveList[size_t(index)].ChineseText);
}

} // namespace

QStringList PgnLines(const TccPosition& position, TPgnLayout layout) {
    QStringList lines = {
        Tag("Game", "Chinese Chess"),
        Tag("Event", position.m_Event),
        Tag("Site", position.m_Site),
        Tag("Date", position.m_Date),
        Tag("Round", position.m_Round),
        Tag("Red", position.m_Red),
        Tag("RedTeam", position.m_RedTeam),
        Tag("Black", position.m_Black),
        Tag("BlackTeam", position.m_BlackTeam),
        Tag("FEN", position.GetFenAt(0)),
        Tag("SetUp", "1"),
        Tag("Result", position.m_Result),
        QString(),
    };
    const int last = position.LastIndex();
    if (layout == TPgnLayout::AutoSave) {
        for (int i = 1; i <= last; ++i)
            lines << MoveText(position, i);
        return lines;
    }
    // Pairs start with entry 1, whichever side moved first.
    for (int i = 1; i <= last; i += 2) {
        const int number = (i + 1) / 2;
        if (i + 1 <= last)
            lines << QStringLiteral("%1. %2  %3")
                         .arg(number)
                         .arg(MoveText(position, i), MoveText(position, i + 1));
        else
            lines << QStringLiteral("%1. %2").arg(number).arg(MoveText(position, i));
    }
    return lines;
}

QByteArray PgnBytes(const TccPosition& position, TPgnLayout layout) {
    QString text;
    for (const QString& line : PgnLines(position, layout))
        text += line + QStringLiteral("\r\n");
    return EncodeGb(text);
}

QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered: a buffered write that the disk or the file-size limit cuts short is not
    // reported by the commit, which would then put a truncated file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return QCoreApplication::translate("TLogFile", "文件没有打开! (%1: %2)")
            .arg(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString error = QStringLiteral("%1: %2").arg(
            path, file.error() == QFileDevice::NoError ? QString::fromLocal8Bit(strerror(errno))
                                                       : file.errorString());
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    return {};
}

QString SavePgnFile(const TccPosition& position, const QString& path) {
    return WriteWholeFile(path, PgnBytes(position, TPgnLayout::Saved));
}
