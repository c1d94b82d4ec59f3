#include "config/interface_language.h"
#include "qt_printers.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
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
        EXPECT_EQ(ResolveInterfaceLanguage(c.chosen, c.system), c.shown)
            << c.system.name().toStdString();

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

struct TMessage {
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished" ...; empty when finished
};

// The messages of a translation source file, in file order.
QList<TMessage> ReadTs(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return {};
    }
    QList<TMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            messages.append({context, xml.readElementText(), {}, {}});
        } else if (xml.name() == QLatin1String("translation") && !messages.isEmpty()) {
            messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            messages.last().translation = xml.readElementText();
        }
    }
    if (xml.hasError())
        error = xml.errorString();
    return messages;
}

const QString kShippedTs = QStringLiteral(TESSALY_SOURCE_DIR "/translations/tessaly_en.ts");

// Every text of the shipped translation is finished, keeps its placeholders and keeps an
// accelerator where the Chinese has one.
TEST(InterfaceLanguage, EveryTextOfTheEnglishTranslationIsFinished) {
    QString error;
    const QList<TMessage> messages = ReadTs(kShippedTs, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_FALSE(messages.isEmpty());
    for (const TMessage& message : messages) {
        const QString where = message.context + QStringLiteral(": ") + message.source;
        EXPECT_TRUE(message.type.isEmpty())
            << where.toStdString() << " is " << message.type.toStdString();
        EXPECT_FALSE(message.translation.trimmed().isEmpty()) << where.toStdString();
        EXPECT_EQ(Placeholders(message.translation), Placeholders(message.source))
            << where.toStdString();
        EXPECT_EQ(HasAccelerator(message.translation), HasAccelerator(message.source))
            << where.toStdString();
    }
}

// The shipped translation holds exactly the texts the code marks today: a text added to the
// code without its English, or left behind after the code dropped it, fails here.
TEST(InterfaceLanguage, TheTranslationMatchesTheTextsOfTheCode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString scanned = dir.filePath(QStringLiteral("scanned.ts"));
    QProcess lupdate;
    lupdate.start(QStringLiteral(TESSALY_LUPDATE),
                  {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                   QStringLiteral("none"), QStringLiteral(TESSALY_SOURCE_DIR "/src"),
                   QStringLiteral("-ts"), scanned});
    ASSERT_TRUE(lupdate.waitForFinished(60000)) << lupdate.errorString().toStdString();
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    const auto keys = [](const QList<TMessage>& messages) {
        QSet<QString> found;
        for (const TMessage& message : messages)
            found.insert(message.context + u'\n' + message.source);
        return found;
    };
    QString error;
    const QSet<QString> inCode = keys(ReadTs(scanned, error));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QSet<QString> shipped = keys(ReadTs(kShippedTs, error));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_FALSE(inCode.isEmpty());
    EXPECT_EQ(QSet<QString>(inCode).subtract(shipped), QSet<QString>())
        << "texts without a translation; run the target update_translations";
    EXPECT_EQ(QSet<QString>(shipped).subtract(inCode), QSet<QString>())
        << "translations of texts the code no longer has";
}

} // namespace
