#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QLocale InterfaceLocale(TInterfaceLanguage language, const QLocale& system) {
    if (language == TInterfaceLanguage::English)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return system.language() == QLocale::Chinese ? system
                                                 : QLocale(QLocale::Chinese, QLocale::China);
}

bool InstallQtTranslations(QCoreApplication& app, const QLocale& locale) {
    // "qt_<lang>" bundles the modules' catalogues (qtbase, qtmultimedia ...).
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
