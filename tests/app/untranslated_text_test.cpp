// Chinese text that the user sees must pass through the translation; a literal written straight
// into a label or a message stays Chinese in the English interface. This scan of the sources
// finds such literals, apart from a short list of texts that must stay as they are.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct TLiteral {
    int line = 0;
    QString text; // the group's literals joined, without quotes
};

// Text with a Chinese character; full-width punctuation alone ("｝" in a record) is no text.
bool IsChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF;
    });
}

// Reads C++ source into its string literals, each run of adjacent literals ("a" "b") as one,
// with the code between one run and the next (comments and whitespace left out), so that the
// call a run is an argument of can be seen.
class TLiteralScanner {
public:
    struct TRun {
        TLiteral literal;
        QString codeBefore; // code since the previous run, its whitespace cut to single spaces
    };

    explicit TLiteralScanner(const QString& code) : FCode(code) {}

    QList<TRun> Runs() {
        QList<TRun> runs;
        QString code;
        bool inRun = false;
        while (FAt < FCode.size()) {
            const QChar c = FCode[FAt];
            if (StartsWith(u"//")) {
                SkipPast(u'\n');
            } else if (StartsWith(u"/*")) {
                const qsizetype end = FCode.indexOf(QStringLiteral("*/"), FAt + 2);
                Advance(end < 0 ? FCode.size() : end + 2);
            } else if (c == u'\'' && !PrecededByDigit()) {
                SkipQuoted(u'\'');
                code += u'\'';
                inRun = false;
            } else if (c == u'"') {
                const bool raw = FAt > 0 && FCode[FAt - 1] == u'R';
                const int line = FLine;
                const QString text = raw ? ReadRaw() : ReadQuoted();
                if (inRun) {
                    runs.last().literal.text += text;
                } else {
                    runs.append({{line, text}, code.trimmed()});
                    code.clear();
                    inRun = true;
                }
            } else {
                if (c.isSpace()) {
                    if (!code.isEmpty() && !code.endsWith(u' '))
                        code += u' '; // keeps "return tr(" from reading as "returntr("
                } else {
                    code += c;
                    // The prefix of a literal (u8, u, U, L, R) belongs to it, not to the code.
                    if (!(c.isLetterOrNumber() && NextIsQuote()))
                        inRun = false;
                }
                Advance(FAt + 1);
            }
        }
        return runs;
    }

private:
    bool StartsWith(QStringView text) const { return QStringView(FCode).mid(FAt).startsWith(text); }
    // A digit separator (1'000), not a character literal (u'x').
    bool PrecededByDigit() const { return FAt > 0 && FCode[FAt - 1].isDigit(); }
    bool NextIsQuote() const {
        qsizetype at = FAt + 1;
        while (at < FCode.size() && FCode[at].isLetterOrNumber())
            ++at;
        return at < FCode.size() && FCode[at] == u'"';
    }
    void Advance(qsizetype to) {
        for (; FAt < to && FAt < FCode.size(); ++FAt)
            if (FCode[FAt] == u'\n')
                ++FLine;
    }
    void SkipPast(QChar c) {
        const qsizetype end = FCode.indexOf(c, FAt);
        Advance(end < 0 ? FCode.size() : end + 1);
    }
    void SkipQuoted(QChar quote) { ReadQuotedBy(quote); }
    QString ReadQuoted() { return ReadQuotedBy(u'"'); }
    QString ReadQuotedBy(QChar quote) {
        QString text;
        Advance(FAt + 1);
        while (FAt < FCode.size() && FCode[FAt] != quote && FCode[FAt] != u'\n') {
            if (FCode[FAt] == u'\\' && FAt + 1 < FCode.size()) {
                text += FCode[FAt + 1];
                Advance(FAt + 2);
            } else {
                text += FCode[FAt];
                Advance(FAt + 1);
            }
        }
        Advance(FAt + 1);
        return text;
    }
    QString ReadRaw() {
        const qsizetype open = FCode.indexOf(u'(', FAt);
        const QString close = u')' + FCode.mid(FAt + 1, open - FAt - 1) + u'"';
        const qsizetype end = FCode.indexOf(close, open);
        const QString text = FCode.mid(open + 1, end - open - 1);
        Advance(end < 0 ? FCode.size() : end + close.size());
        return text;
    }

    const QString& FCode;
    qsizetype FAt = 0;
    int FLine = 1;
};

// The Chinese literals of the code that no translation call takes: tr("..."), QT_TR_NOOP("..."),
// translate("context", "...") and QT_TRANSLATE_NOOP("context", "...") are wrapped.
QList<TLiteral> UnwrappedChineseLiterals(const QString& code) {
    static const QRegularExpression sourceArgument(
        QStringLiteral("(^|[^A-Za-z0-9_])(tr|QT_TR_NOOP|qsTr|QT_TRANSLATE_NOOP|QT_TRANSLATE_NOOP3|"
                       "translate|QT_TRANSLATE_N_NOOP|QT_TR_N_NOOP) ?\\($"));
    static const QRegularExpression contextFirst(QStringLiteral(
        "(^|[^A-Za-z0-9_])(translate|QT_TRANSLATE_NOOP|QT_TRANSLATE_NOOP3|QT_TRANSLATE_N_NOOP) ?\\($"));
    const QList<TLiteralScanner::TRun> runs = TLiteralScanner(code).Runs();
    QList<TLiteral> found;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (!IsChinese(runs[i].literal.text))
            continue;
        const bool asSource = runs[i].codeBefore.contains(sourceArgument);
        const bool afterContext = i > 0 && runs[i].codeBefore == u"," &&
                                  runs[i - 1].codeBefore.contains(contextFirst);
        if (!asSource && !afterContext)
            found.append(runs[i].literal);
    }
    return found;
}

TEST(UntranslatedText, TheScanTellsWrappedFromBareLiterals) {
    const struct {
        const char* code;
        QStringList bare;
    } cases[] = {
        {R"(label->setText(tr("开始"));)", {}},
        {R"(return tr ("开始");)", {}},
        {R"(x = QCoreApplication::translate("Ctx", "开始");)", {}},
        {R"(const char* k[] = {QT_TRANSLATE_NOOP("Ctx", "红方" "认输")};)", {}},
        {R"(QT_TR_NOOP("和棋"), tr("a"))", {}},
        {R"(tr("very long text, " // a comment
                "继续"))",
         {}},
        {R"(label->setText(QStringLiteral("开始"));)", {QStringLiteral("开始")}},
        {R"(box(tr("a"), "红方");)", {QStringLiteral("红方")}},
        {R"(attr("和棋"); translate("Ctx", x, "和棋"))", {QStringLiteral("和棋"), QStringLiteral("和棋")}},
        {R"(s = u8"红" "方";)", {QStringLiteral("红方")}},
        {R"(s = R"x(红方 "quoted")x"; t = '"'; c = u'"'; u = "a\"和";)",
         {QStringLiteral("红方 \"quoted\""), QStringLiteral("a\"和")}},
        {"// \"红方\" in a comment\n/* \"黑方\" */ x = 1'000;", {}},
        {"const char* note = \"plain\";", {}},
        {"text.append(\"｝\");", {}},
    };
    for (const auto& c : cases) {
        QStringList bare;
        for (const TLiteral& literal : UnwrappedChineseLiterals(QString::fromUtf8(c.code)))
            bare.append(literal.text);
        EXPECT_EQ(bare, c.bare) << c.code;
    }
    const QList<TLiteral> lines =
        UnwrappedChineseLiterals(QStringLiteral("a();\n// x\nb(\"红\");\n"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].line, 3);
}

// Chinese literals that stay Chinese in every language, by file (relative to src/) and text;
// an empty text allows every literal of the file or folder.
struct TAllowed {
    const char* path;
    const char* text;
};
const TAllowed kAllowed[] = {
    // The notation's characters, the start position's name: record formats, not interface.
    {"position/", ""},
    {"records/mxq_reader.cpp", ""}, // the result words of the file format
    // The widest move-list line, measured to size the panel.
    {"records/movelist_dock.cpp", "1. 炮二平五"},
    {"widgets/assetgen/", ""}, // the characters drawn on the pieces and the board
    // Captions and title words of the outside game window that the link looks for.
    {"link/connector.cpp", "加入"},
    {"link/connector.cpp", "开始"},
    {"link/connector_play.cpp", "空闲"},
    {"link/connector_play.cpp", "等候"},
    {"window/language_menu.cpp", "中文"}, // a language is named in itself
    // Messages of the command line and the error written to standard error at exit, which
    // load no translation.
    {"cli/", ""},
    {"match/match_runner.cpp", "加载引擎失败!"},
    {"app/main.cpp", "退出时候位置错误！"},
};

bool IsAllowed(const QString& path, const QString& text) {
    for (const TAllowed& allowed : kAllowed) {
        const QString where = QString::fromUtf8(allowed.path);
        const bool inPlace = where.endsWith(u'/') ? path.startsWith(where) : path == where;
        if (inPlace && text.contains(QString::fromUtf8(allowed.text)))
            return true;
    }
    return false;
}

TEST(UntranslatedText, EveryChineseTextOfTheSourcesIsTranslatedOrListedAsFixed) {
    const QString root = QStringLiteral(TESSALY_SOURCE_DIR "/src/");
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    ASSERT_TRUE(QDir(root).exists()) << root.toStdString();
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString relative = path.mid(root.size());
        for (const TLiteral& literal : UnwrappedChineseLiterals(QString::fromUtf8(file.readAll())))
            EXPECT_TRUE(IsAllowed(relative, literal.text))
                << relative.toStdString() << ":" << literal.line << ": \""
                << literal.text.toStdString() << "\" is shown without translation";
    }
}

} // namespace
