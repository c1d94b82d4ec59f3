#pragma once

#include "config/interface_language.h"

#include <QLocale>

class QCoreApplication;

// The locale of Qt's own texts for the interface language: a Chinese system keeps its own
// variant of Chinese, any other gets mainland Chinese; English is US English.
QLocale InterfaceLocale(TInterfaceLanguage language, const QLocale& system);

// Loads Qt's own translations (button texts, file dialogs) for locale from Qt's translation
// folder into app. Returns whether a translation was found; without one Qt keeps English.
bool InstallQtTranslations(QCoreApplication& app, const QLocale& locale);
