/*
 * Reads the option lines of an engine's answer to "uci" into TEngineOption values and checks
 * values given for them. Parse splits a line with WordsOf, which keeps each word's end offset so
 * that a string default can be cut from the raw line. The name runs up to "type", and the words
 * after the type group under the keywords default, min, max and var. CheckOptionValue uses the
 * parsed type, range and values to put a candidate into the declared form or refuse it with a
 * translated message.
 */
#include "engine/engine_option.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>

namespace {

struct TWord {
    QString Text;
    qsizetype End = 0; // offset just past the word in the line
};

QList<TWord> WordsOf(const QString& line) {
    static const QRegularExpression word(QStringLiteral("\\S+"));
    QList<TWord> words;
    for (auto it = word.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        words.append({match.captured(), match.capturedEnd()});
    }
    return words;
}

bool IsKeyword(const QString& word) {
    static const QStringList keywords = {QStringLiteral("default"), QStringLiteral("min"),
                                         QStringLiteral("max"), QStringLiteral("var")};
    return keywords.contains(word);
}

std::optional<TEngineOptionType> TypeNamed(const QString& word) {
    if (word == u"spin")
        return TEngineOptionType::Spin;
    if (word == u"check")
        return TEngineOptionType::Check;
    if (word == u"combo")
        return TEngineOptionType::Combo;
    if (word == u"string")
        return TEngineOptionType::String;
    if (word == u"button")
        return TEngineOptionType::Button;
    return std::nullopt;
}

bool HasLineBreak(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

std::optional<TEngineOption> TEngineOption::Parse(const QString& line) {
    const QList<TWord> words = WordsOf(line);
    // Fewer than four words cannot hold "option name", a name and "type"; the type word is checked
    // once the name is read.
    if (words.size() < 4 || words[0].Text != u"option" || words[1].Text != u"name")
        return std::nullopt;
    qsizetype at = 2;
    QStringList name;
    // The name is every word up to "type", joined by single spaces, so "Hash Size" stays one name.
    while (at < words.size() && words[at].Text != u"type")
        name << words[at++].Text;
    if (name.isEmpty() || at + 1 >= words.size())
        return std::nullopt;
    const std::optional<TEngineOptionType> type = TypeNamed(words[at + 1].Text);
    if (!type)
        return std::nullopt;
    TEngineOption option;
    option.Name = name.join(u' ');
    option.Type = *type;
    at += 2;

    bool hasDefault = false, hasMin = false, hasMax = false;
    while (at < words.size()) {
        const QString keyword = words[at].Text;
        // A stray word outside any keyword's value, such as one right after the type, is ignored.
        if (!IsKeyword(keyword)) {
            ++at;
            continue;
        }
        // A string's default is the rest of the line, blanks and all.
        if (keyword == u"default" && option.Type == TEngineOptionType::String) {
            // End points just past "default", so inner blanks of the value survive, and any later
            // keyword words belong to this default.
            option.Default = line.mid(words[at].End).trimmed();
            if (option.Default == u"<empty>")
                option.Default.clear();
            hasDefault = true;
            break;
        }
        QStringList value;
        // A value runs until the next keyword, so "var Easy var Hard" gives two values, and a
        // repeated default keeps the last one.
        for (++at; at < words.size() && !IsKeyword(words[at].Text); ++at)
            value << words[at].Text;
        const QString text = value.join(u' ');
        bool ok = true;
        if (keyword == u"default") {
            option.Default = text;
            hasDefault = true;
        } else if (keyword == u"min") {
            // An unreadable number leaves hasMin false, which the spin check below rejects.
            option.Min = text.toLongLong(&ok);
            hasMin = ok;
        } else if (keyword == u"max") {
            option.Max = text.toLongLong(&ok);
            hasMax = ok;
        } else if (!text.isEmpty()) {
            option.Vars << text;
        }
    }
    if (option.Type == TEngineOptionType::Spin) {
        bool ok = false;
        option.Default.toLongLong(&ok);
        // Example: "option name Threads type spin default 1 min 1 max 1024" passes with Min 1 and
        // Max 1024; dropping "max" or giving "min 5 max 2" returns nullopt.
        if (!hasDefault || !ok || !hasMin || !hasMax || option.Min > option.Max)
            return std::nullopt;
    }
    // Any default other than "true" in some case, or no default at all, becomes "false".
    if (option.Type == TEngineOptionType::Check)
        option.Default = option.Default.compare(u"true", Qt::CaseInsensitive) == 0
                             ? QStringLiteral("true")
                             : QStringLiteral("false");
    if (option.Type == TEngineOptionType::Button)
        option.Default.clear();
    return option;
}

TOptionValueCheck CheckOptionValue(const TEngineOption& option, const QString& value) {
    // Checked before the type, so even an otherwise valid value is refused when it holds a line
    // break.
    if (HasLineBreak(option.Name) || HasLineBreak(value))
        return {std::nullopt, QCoreApplication::translate(
                                  "TEngineOption", "引擎参数 %1 的名称或值含有换行符, 不能发送.")
                                  .arg(option.Name.simplified())};
    const auto refuse = [&] {
        return TOptionValueCheck{std::nullopt, QCoreApplication::translate(
                                                   "TEngineOption", "引擎参数 %1 的值 \"%2\" 无效.")
                                                   .arg(option.Name, value)};
    };
    switch (option.Type) {
    case TEngineOptionType::Spin: {
        bool ok = false;
        // An out-of-range number is held to the range, not refused: "2048" with a max of 1024
        // gives "1024".
        const qint64 number = value.trimmed().toLongLong(&ok);
        if (!ok)
            return refuse();
        return {QString::number(std::clamp(number, option.Min, option.Max)), {}};
    }
    case TEngineOptionType::Check: {
        const QString word = value.trimmed().toLower();
        if (word != u"true" && word != u"false")
            return refuse();
        return {word, {}};
    }
    case TEngineOptionType::Combo: {
        for (const QString& var : option.Vars) {
            // The declared spelling is returned: "hard" against "Hard" gives "Hard".
            if (var.compare(value.trimmed(), Qt::CaseInsensitive) == 0)
                return {var, {}};
        }
        return refuse();
    }
    // A string value is sent untrimmed, blanks included.
    case TEngineOptionType::String:
        // Never null: a null value is the driver's mark of a button.
        return {value.isNull() ? QStringLiteral("") : value, {}};
    case TEngineOptionType::Button:
        return {QString(), {}};
    }
    return refuse();
}

bool SameOptionName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IsProgramManagedOption(const QString& name) {
    static const QStringList managed = {QStringLiteral("UCI_Variant"), QStringLiteral("Protocol"),
                                        QStringLiteral("Ponder"), QStringLiteral("MultiPV")};
    return std::any_of(managed.cbegin(), managed.cend(),
                       [&](const QString& each) { return SameOptionName(each, name); });
}
