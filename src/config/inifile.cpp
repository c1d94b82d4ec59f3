#include "config/inifile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

bool IsSectionLine(const QString& line) {
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

QString SectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool TIniFile::Load(const QString& path) {
    FLines.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    FCrLf = bytes.contains("\r\n");
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    FGbEncoded = utf8.hasError();
    if (FGbEncoded)
        text = QStringDecoder("GB18030").decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    FLines = text.split(u'\n');
    if (!FLines.isEmpty() && FLines.back().isEmpty())
        FLines.removeLast();
    return true;
}

bool TIniFile::Save(const QString& path) const {
    const QString newline = FCrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const QString& line : FLines)
        text += line + newline;
    QByteArray bytes;
    if (FGbEncoded)
        bytes = QStringEncoder("GB18030").encode(text);
    else
        bytes = text.toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

int TIniFile::FindSection(const QString& section) const {
    for (int i = 0; i < FLines.size(); ++i) {
        if (IsSectionLine(FLines[i]) && SameName(SectionName(FLines[i]), section))
            return i;
    }
    return -1;
}

int TIniFile::SectionEnd(int sectionLine) const {
    int end = sectionLine + 1;
    while (end < FLines.size() && !IsSectionLine(FLines[end]))
        ++end;
    return end;
}

int TIniFile::FindKey(int sectionLine, const QString& key) const {
    const int end = SectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        const QString& line = FLines[i];
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && SameName(line.left(equals).trimmed(), key))
            return i;
    }
    return -1;
}

std::optional<QString> TIniFile::Value(const QString& section, const QString& key) const {
    const int sectionLine = FindSection(section);
    if (sectionLine < 0)
        return std::nullopt;
    const int line = FindKey(sectionLine, key);
    if (line < 0)
        return std::nullopt;
    return FLines[line].mid(FLines[line].indexOf(u'=') + 1).trimmed();
}

void TIniFile::SetValue(const QString& section, const QString& key, const QString& value) {
    int sectionLine = FindSection(section);
    if (sectionLine < 0) {
        FLines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        sectionLine = FLines.size() - 1;
    }
    const QString line = key + QLatin1Char('=') + value;
    const int keyLine = FindKey(sectionLine, key);
    if (keyLine >= 0) {
        FLines[keyLine] = line;
        return;
    }
    // After the section's last non-blank line, so a blank separator line stays where it was.
    int insertAt = SectionEnd(sectionLine);
    while (insertAt > sectionLine + 1 && FLines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    FLines.insert(insertAt, line);
}
