#include "config/interface_language.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace {

// The translator this module installed; it dies with the application that owns it.
QPointer<QTranslator> gInstalled;

} // namespace

std::optional<TInterfaceLanguage> InterfaceLanguageFromText(const QString& text) {
    const QString code = text.trimmed().toLower();
    if (code == QLatin1String("zh"))
        return TInterfaceLanguage::Chinese;
    if (code == QLatin1String("en"))
        return TInterfaceLanguage::English;
    return std::nullopt;
}

QString InterfaceLanguageText(TInterfaceLanguage language) {
    return language == TInterfaceLanguage::English ? QStringLiteral("en") : QStringLiteral("zh");
}

TInterfaceLanguage ResolveInterfaceLanguage(std::optional<TInterfaceLanguage> chosen,
                                            const QLocale& system) {
    if (chosen)
        return *chosen;
    // uiLanguages() honours LANGUAGE and LC_MESSAGES, which name the language of messages.
    const QStringList preferred = system.uiLanguages();
    const QLocale first = preferred.isEmpty() ? system : QLocale(preferred.first());
    return first.language() == QLocale::Chinese ? TInterfaceLanguage::Chinese
                                                : TInterfaceLanguage::English;
}

bool InstallInterfaceTranslation(QCoreApplication& app, TInterfaceLanguage language) {
    if (gInstalled) {
        QCoreApplication::removeTranslator(gInstalled);
        delete gInstalled;
    }
    if (language == TInterfaceLanguage::Chinese)
        return true;
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/i18n/tessaly_en.qm"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    gInstalled = translator;
    return true;
}

TInterfaceLanguage InterfaceLanguageInEffect() {
    return gInstalled ? TInterfaceLanguage::English : TInterfaceLanguage::Chinese;
}
