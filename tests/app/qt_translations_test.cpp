#include "app/qt_translations.h"
#include "qt_printers.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

TEST(QtTranslations, TheInterfaceStaysChineseWhateverTheSystemSpeaks) {
    EXPECT_EQ(InterfaceLocale(QLocale(QLocale::English, QLocale::UnitedStates)).name(),
              QStringLiteral("zh_CN"));
    EXPECT_EQ(InterfaceLocale(QLocale(QLocale::German, QLocale::Germany)).name(),
              QStringLiteral("zh_CN"));
    EXPECT_EQ(InterfaceLocale(QLocale(QLocale::Chinese, QLocale::Taiwan)).name(),
              QStringLiteral("zh_TW"));
    EXPECT_EQ(InterfaceLocale(QLocale::c()).name(), QStringLiteral("zh_CN"));
}

// Qt's button texts and file dialog come out in Chinese once the translation is installed, and
// stay English for a language Qt has no translation of.
TEST(QtTranslations, QtsOwnTextsFollowTheInterfaceLanguage) {
    auto& app = *QCoreApplication::instance();
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    const auto open = [] { return QCoreApplication::translate("QFileDialog", "Open"); };
    ASSERT_EQ(yes(), QStringLiteral("&Yes"));
    EXPECT_FALSE(InstallQtTranslations(app, QLocale(QLocale::Esperanto)));
    EXPECT_EQ(yes(), QStringLiteral("&Yes"));

    ASSERT_TRUE(InstallQtTranslations(app, QLocale(QLocale::Chinese, QLocale::China)))
        << "Qt's translations are missing (package qt6-translations-l10n)";
    EXPECT_EQ(yes(), QStringLiteral("是(&Y)"));
    EXPECT_EQ(open(), QStringLiteral("打开"));
    // Leave the other tests of this program in English.
    for (QTranslator* translator : app.findChildren<QTranslator*>())
        QCoreApplication::removeTranslator(translator);
    EXPECT_EQ(yes(), QStringLiteral("&Yes"));
}

} // namespace
