#include "qt_printers.h"
#include "window/help_manual.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(HelpManual, PlainTextIsWhatTheReaderSees) {
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<html><head><title>Help</title><style>p { x }</style></head>"
         "<body><h1>Playing</h1><p>Move a <b>pie</b>ce.</p></body></html>",
         "Playing Move a piece."},
        {"<ul><li>one</li><li>two</li></ul>two<br>lines", "one two two lines"},
        {"a &amp; b &lt;c&gt; &quot;d&quot; &#20013;&#x6587; &nbsp;e &bogus;",
         "a & b <c> \"d\" 中文 e &bogus;"},
        {"<p>kept</p><!-- <p>hidden</p> --><script>var x = 1;</script>", "kept"},
        {"<a href=\"x.html\">链接</a>文字", "链接文字"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(THelpManual::PlainText(QString::fromUtf8(c.html)), QString::fromUtf8(c.text))
            << c.html;
}

class HelpManualTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        Write("zh/index.html", "<title>帮助</title><p>象棋 界面</p>");
        Write("zh/playing.html", "<title>下棋</title><p>棋盘 悔棋 Clock</p>");
        Write("en/index.html",
              "<head><title>Help &amp; Manual</title></head><p>Xiangqi <b>board</b> engine</p>");
        Write("en/records.html", "<p>Records: the board and the move list</p>");
    }
    void Write(const char* path, const char* html) {
        const QString file = folder.filePath(QString::fromUtf8(path));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(html);
    }
    QString Path(const char* path) const { return folder.filePath(QString::fromUtf8(path)); }

    QTemporaryDir folder;
};

// A page missing in English is read from the Chinese folder; one missing in both has no file and
// is titled by its name, as an unknown page is.
TEST_F(HelpManualTest, PagesFallBackToChineseAndAreTitledFromTheirHead) {
    const THelpManual english(folder.path(), QStringLiteral("en"));
    const struct {
        const char* name;
        QString path;
        const char* title;
    } cases[] = {
        {"index", Path("en/index.html"), "Help & Manual"},
        {"playing", Path("zh/playing.html"), "下棋"},
        {"records", Path("en/records.html"), "records"},
        {"engines", QString(), "engines"},
        {"no-such-page", QString(), "no-such-page"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(english.PagePath(name), c.path) << c.name;
        EXPECT_EQ(english.Title(name), QString::fromUtf8(c.title)) << c.name;
    }
    EXPECT_EQ(THelpManual(folder.path(), QStringLiteral("zh")).PagePath(QStringLiteral("index")),
              Path("zh/index.html"));
}

// The search keeps, in contents order, the pages holding every word in any case; words of the
// head, such as the title, are not the page's text.
TEST_F(HelpManualTest, SearchKeepsThePagesHoldingEveryWord) {
    const THelpManual english(folder.path(), QStringLiteral("en"));
    const struct {
        const char* words;
        QStringList pages;
    } cases[] = {
        {"", THelpManual::PageNames()},
        {"  BOARD ", {QStringLiteral("index"), QStringLiteral("records")}},
        {"board engine", {QStringLiteral("index")}},
        {"board 悔棋", {}},
        {"悔棋 clock", {QStringLiteral("playing")}},
        {"Manual", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(english.Search(QString::fromUtf8(c.words)), c.pages) << c.words;
}

} // namespace
