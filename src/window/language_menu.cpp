#include "window/language_menu.h"

#include "config/dmmain.h"
#include "config/message_captions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMessageBox>

TLanguageMenu::TLanguageMenu(QWidget& window, QMenu& viewMenu, TdmMain& dataModule)
    : QObject(&window), FWindow(window), FDataModule(dataModule) {
    viewMenu.addSeparator();
    QMenu* menu = viewMenu.addMenu(tr("语言"));
    menu->setObjectName(QStringLiteral("mnuLanguage"));
    auto* group = new QActionGroup(this);
    // Each language is named in itself, so that a user who cannot read the other finds it.
    actLanguageChinese = menu->addAction(QStringLiteral("中文"));
    actLanguageChinese->setObjectName(QStringLiteral("actLanguageChinese"));
    actLanguageEnglish = menu->addAction(QStringLiteral("English"));
    actLanguageEnglish->setObjectName(QStringLiteral("actLanguageEnglish"));
    for (QAction* action : {actLanguageChinese, actLanguageEnglish}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    Action(InterfaceLanguageInEffect())->setChecked(true);
    connect(actLanguageChinese, &QAction::triggered, this,
            [this] { Choose(TInterfaceLanguage::Chinese); });
    connect(actLanguageEnglish, &QAction::triggered, this,
            [this] { Choose(TInterfaceLanguage::English); });
}

QAction* TLanguageMenu::Action(TInterfaceLanguage language) const {
    return language == TInterfaceLanguage::English ? actLanguageEnglish : actLanguageChinese;
}

void TLanguageMenu::Choose(TInterfaceLanguage language) {
    if (!FDataModule.SetInterfaceLanguage(language)) {
        QMessageBox::warning(&FWindow, MessageCaption(),
                             tr("无法写入设置文件, 语言的选择没有保存."));
        return;
    }
    if (language == InterfaceLanguageInEffect())
        return;
    QMessageBox::information(
        &FWindow, MessageCaption(),
        tr("界面语言将在程序下次启动时切换为 %1.").arg(Action(language)->text()));
}
