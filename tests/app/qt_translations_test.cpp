#include "app/qt_translations.h"
#include "qt_printers.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Qt's own texts follow the interface language, not the system's: Chinese keeps the system's
// variant of Chinese, and English needs no translation.
TEST(QtTranslations, TheLocaleOfQtsTextsFollowsTheInterfaceLanguage) {
    const QLocale taiwan(QLocale::Chinese, QLocale::Taiwan);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(InterfaceLocale(TInterfaceLanguage::Chinese, taiwan).name(), QStringLiteral("zh_TW"));
    EXPECT_EQ(InterfaceLocale(TInterfaceLanguage::Chinese, us).name(), QStringLiteral("zh_CN"));
    EXPECT_EQ(InterfaceLocale(TInterfaceLanguage::Chinese, QLocale::c()).name(),
              QStringLiteral("zh_CN"));
    EXPECT_EQ(InterfaceLocale(TInterfaceLanguage::English, taiwan).language(), QLocale::English);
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
