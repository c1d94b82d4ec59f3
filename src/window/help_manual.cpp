#include "window/help_manual.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

QString ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString TitleOf(const QString& html) {
    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = title.match(html);
    return match.hasMatch() ? THelpManual::PlainText(match.captured(1)) : QString();
}

QString DecodeEntity(const QString& entity) {
    static const struct {
        const char* Name;
        char16_t Char;
    } kNamed[] = {{"amp", u'&'}, {"lt", u'<'},   {"gt", u'>'},
                  {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u' '}};
    if (entity.startsWith(u'#')) {
        bool ok = false;
        const uint code = entity.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                              ? entity.mid(2).toUInt(&ok, 16)
                              : entity.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10FFFF) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
    }
    for (const auto& named : kNamed) {
        if (entity == QLatin1String(named.Name))
            return QString(QChar(named.Char));
    }
    return u'&' + entity + u';';
}

} // namespace

const QStringList& THelpManual::PageNames() {
    static const QStringList names = {
        QStringLiteral("index"),   QStringLiteral("playing"), QStringLiteral("engines"),
        QStringLiteral("records"), QStringLiteral("books"),   QStringLiteral("editor"),
        QStringLiteral("link"),    QStringLiteral("command-line")};
    return names;
}

THelpManual::THelpManual(const QString& folder, const QString& language) {
    const QDir root(folder);
    for (const QString& name : PageNames()) {
        const QString file = name + QStringLiteral(".html");
        QString path = root.filePath(language + u'/' + file);
        if (!QFileInfo::exists(path))
            path = root.filePath(QStringLiteral("zh/") + file);
        if (!QFileInfo::exists(path))
            path.clear();
        const QString html = path.isEmpty() ? QString() : ReadFile(path);
        const QString title = TitleOf(html);
        FPages.append({name, path, title.isEmpty() ? name : title, PlainText(html)});
    }
}

const THelpManual::TPage* THelpManual::Find(const QString& name) const {
    const auto at = std::find_if(FPages.begin(), FPages.end(),
                                 [&](const TPage& page) { return page.Name == name; });
    return at == FPages.end() ? nullptr : &*at;
}

QString THelpManual::PagePath(const QString& name) const {
    const TPage* page = Find(name);
    return page ? page->Path : QString();
}

QString THelpManual::Title(const QString& name) const {
    const TPage* page = Find(name);
    return page ? page->Title : name;
}

QStringList THelpManual::Search(const QString& text) const {
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    QStringList found;
    for (const TPage& page : FPages) {
        const bool holdsAll = std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return page.Text.contains(word, Qt::CaseInsensitive);
        });
        if (holdsAll)
            found << page.Name;
    }
    return found;
}

QString THelpManual::PlainText(const QString& html) {
    // What is never shown: the head (with the title), scripts, styles and comments.
    static const QRegularExpression hidden(
        QStringLiteral("<head\\b.*?</head\\s*>|<script\\b.*?</script\\s*>|<style\\b.*?</style\\s*>|"
                       "<!--.*?-->"),
        QRegularExpression::CaseInsensitiveOption |
            QRegularExpression::DotMatchesEverythingOption);
    // A tag that starts or ends a block parts the words on its two sides; an inline one (<b>,
    // <a>, <code>) does not.
    static const QRegularExpression blockTag(
        QStringLiteral("</?(p|br|li|ul|ol|h[1-6]|div|pre|table|tr|td|th|dt|dd|dl|hr|"
                       "blockquote|body|html)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anyTag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));
    QString text = html;
    text.remove(hidden);
    text.replace(blockTag, QStringLiteral(" "));
    text.remove(anyTag);
    QString decoded;
    qsizetype at = 0;
    for (const QRegularExpressionMatch& match : entity.globalMatch(text)) {
        decoded += QStringView(text).mid(at, match.capturedStart() - at);
        decoded += DecodeEntity(match.captured(1));
        at = match.capturedEnd();
    }
    decoded += QStringView(text).mid(at);
    return decoded.simplified();
}
