#pragma once

#include <QLocale>
#include <QString>
#include <optional>

class QCoreApplication;

// The language of the user interface. Chinese is the source text; English comes from the
// shipped translation. Game texts (move notation, records) stay Chinese in both.
enum class TInterfaceLanguage { Chinese, English };

// "zh" and "en", as the settings file keeps them; nullopt for anything else.
std::optional<TInterfaceLanguage> InterfaceLanguageFromText(const QString& text);
QString InterfaceLanguageText(TInterfaceLanguage language);

// The language shown: the user's choice when there is one, else Chinese on a system whose
// preferred language is Chinese and English on any other.
TInterfaceLanguage ResolveInterfaceLanguage(std::optional<TInterfaceLanguage> chosen,
                                            const QLocale& system);

// Installs the program's translation for language into app (Chinese needs none) and records
// it as the language in effect. Returns false when the translation could not be loaded; the
// interface then stays Chinese.
bool InstallInterfaceTranslation(QCoreApplication& app, TInterfaceLanguage language);

// The language the installed translation gives the interface (Chinese when none is).
TInterfaceLanguage InterfaceLanguageInEffect();
