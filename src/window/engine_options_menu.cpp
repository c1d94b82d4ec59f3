#include "window/engine_options_menu.h"

#include "config/message_captions.h"
#include "engine/engine.h"
#include "engine/frmengineoptions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

namespace {

// The menu that holds an action, or nullptr.
QMenu* MenuOf(QAction* action) {
    for (QObject* object : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object))
            return menu;
    }
    return nullptr;
}

} // namespace

TEngineOptionsMenu::TEngineOptionsMenu(QMainWindow& window, QAction* after, CEngine& engine,
                                       const TEngineStarter& starter, TdmMain& dataModule)
    : QObject(&window), FWindow(window), FEngine(engine), FKeeper(engine, starter, dataModule) {
    actEngineOptions = new QAction(tr("引擎参数..."), this);
    actEngineOptions->setObjectName(QStringLiteral("actEngineOptions"));
    actEngineOptions->setStatusTip(tr("设置引擎自己的参数"));
    window.addAction(actEngineOptions);
    if (QMenu* menu = after ? MenuOf(after) : nullptr) {
        const QList<QAction*> actions = menu->actions();
        const qsizetype at = actions.indexOf(after);
        menu->insertAction(actions.value(at + 1), actEngineOptions);
    }
    connect(actEngineOptions, &QAction::triggered, this,
            &TEngineOptionsMenu::actEngineOptionsExecute);
}

void TEngineOptionsMenu::actEngineOptionsExecute() {
    if (!FKeeper.EngineReady()) {
        ShowError(tr("引擎没有运行, 无法设置引擎参数."));
        return;
    }
    TfrmEngineOptions dialog(FEngine.EngineName(), FKeeper.Current(), &FWindow);
    connect(&dialog, &TfrmEngineOptions::ButtonPressed, this, [this](const QString& name) {
        if (const QString error = FKeeper.PressButton(name); !error.isEmpty())
            ShowError(error);
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (const QString error = FKeeper.Commit(dialog.Options()); !error.isEmpty())
        ShowError(error);
}

void TEngineOptionsMenu::ShowError(const QString& message) {
    QMessageBox::warning(&FWindow, MessageCaption(), message);
}
