#pragma once

#include "config/interface_language.h"

#include <QObject>

class QAction;
class QMenu;
class QWidget;
class TdmMain;

// "查看(&V)" > "语言": 中文 or English. The choice is saved in the settings file at once and
// takes effect at the next start, as every window's texts are made when it is built; the user
// is told so when the choice differs from the language shown.
class TLanguageMenu : public QObject {
    Q_OBJECT

public:
    TLanguageMenu(QWidget& window, QMenu& viewMenu, TdmMain& dataModule);

    QAction* Action(TInterfaceLanguage language) const;

private:
    void Choose(TInterfaceLanguage language);

    QWidget& FWindow;
    TdmMain& FDataModule;
    QAction* actLanguageChinese = nullptr;
    QAction* actLanguageEnglish = nullptr;
};
