#pragma once

#include <QLocale>

class QCoreApplication;

// The language of the interface. Our own texts are Chinese only, so a system in another
// language still gets a Chinese interface; a Chinese system keeps its own variant.
QLocale InterfaceLocale(const QLocale& system);

// Loads Qt's own translations (button texts, file dialogs) for locale from Qt's translation
// folder into app. Returns whether a translation was found; without one Qt keeps English.
bool InstallQtTranslations(QCoreApplication& app, const QLocale& locale);
