#include "config/interface_language.h"
#include "qt_printers.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

TEST(InterfaceLanguage, TheChoiceWinsElseTheSystemsPreferredLanguage) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale taiwan(QLocale::Chinese, QLocale::Taiwan);
    const QLocale china(QLocale::Chinese, QLocale::China);
    const struct {
        std::optional<TInterfaceLanguage> chosen;
        QLocale system;
        TInterfaceLanguage shown;
    } cases[] = {
        {std::nullopt, china, TInterfaceLanguage::Chinese},
        {std::nullopt, taiwan, TInterfaceLanguage::Chinese},
        {std::nullopt, us, TInterfaceLanguage::English},
        {std::nullopt, QLocale(QLocale::German, QLocale::Germany), TInterfaceLanguage::English},
        {std::nullopt, QLocale::c(), TInterfaceLanguage::English},
        {TInterfaceLanguage::Chinese, us, TInterfaceLanguage::Chinese},
        {TInterfaceLanguage::English, china, TInterfaceLanguage::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveInterfaceLanguage(c.chosen, c.system), c.shown) << c.system.name();

    EXPECT_EQ(InterfaceLanguageFromText(QStringLiteral(" EN ")), TInterfaceLanguage::English);
    EXPECT_EQ(InterfaceLanguageFromText(QStringLiteral("zh")), TInterfaceLanguage::Chinese);
    EXPECT_EQ(InterfaceLanguageFromText(QStringLiteral("fr")), std::nullopt);
    EXPECT_EQ(InterfaceLanguageFromText(QString()), std::nullopt);
    for (const TInterfaceLanguage language :
         {TInterfaceLanguage::Chinese, TInterfaceLanguage::English})
        EXPECT_EQ(InterfaceLanguageFromText(InterfaceLanguageText(language)), language);
}

// The embedded translation loads and gives English; switching back removes it.
TEST(InterfaceLanguage, InstallingEnglishTranslatesAndChineseRestoresTheSource) {
    auto& app = *QCoreApplication::instance();
    const auto fileMenu = [] { return QCoreApplication::translate("TMainActions", "文件(&F)"); };
    ASSERT_EQ(InterfaceLanguageInEffect(), TInterfaceLanguage::Chinese);
    ASSERT_TRUE(InstallInterfaceTranslation(app, TInterfaceLanguage::English));
    EXPECT_EQ(InterfaceLanguageInEffect(), TInterfaceLanguage::English);
    EXPECT_EQ(fileMenu(), QStringLiteral("&File"));
    EXPECT_EQ(QCoreApplication::translate("Tessaly", "提示信息"), QStringLiteral("Message"));
    ASSERT_TRUE(InstallInterfaceTranslation(app, TInterfaceLanguage::Chinese));
    EXPECT_EQ(InterfaceLanguageInEffect(), TInterfaceLanguage::Chinese);
    EXPECT_EQ(fileMenu(), QStringLiteral("文件(&F)"));
}

QSet<QString> Placeholders(const QString& text) {
    QSet<QString> found;
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// "文件(&F)" has an accelerator, so its translation needs one too; "&&" is a plain ampersand.
bool HasAccelerator(const QString& text) {
    return QString(text).remove(QStringLiteral("&&")).contains(u'&');
}

// Every text of the shipped translation is finished, keeps its placeholders and keeps an
// accelerator where the Chinese has one.
TEST(InterfaceLanguage, EveryTextOfTheEnglishTranslationIsFinished) {
    QFile file(QStringLiteral(TESSALY_SOURCE_DIR "/translations/tessaly_en.ts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString translation = xml.readElementText();
            const QString where = context + QStringLiteral(": ") + source;
            ++messages;
            EXPECT_TRUE(type.isEmpty()) << where << " is " << type.toStdString();
            EXPECT_FALSE(translation.trimmed().isEmpty()) << where;
            EXPECT_EQ(Placeholders(translation), Placeholders(source)) << where;
            EXPECT_EQ(HasAccelerator(translation), HasAccelerator(source)) << where;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(messages, 0);
}

} // namespace
