#include "window/game_end_menu.h"

#include "config/location_settings.h"
#include "config/message_captions.h"
#include "game/adjudicator.h"
#include "game/gamecontroller.h"
#include "window/frmadjudication.h"
#include "window/main_actions.h"

#include <QAction>
#include <QMessageBox>

namespace {

// The move limits of the rules menu's entries, in their order.
constexpr int kMoveLimits[] = {50, 60, 100, 0};

void BindRules(TMainActions& actions, TGameController& game, TLocationSettings& settings,
               QWidget* window) {
    game.SetMoveLimit(settings.MoveLimit);
    game.SetLoseOnTime(settings.LoseOnTime);
    game.SetAdjudication(AdjudicationFrom(settings));
    QObject::connect(actions.actAdjudication, &QAction::triggered, &game,
                     [&game, &settings, window] {
                         if (TfrmAdjudication::Execute(window, settings))
                             game.SetAdjudication(AdjudicationFrom(settings));
                     });
    for (size_t i = 0; i < actions.actMoveLimit.size(); ++i) {
        QAction* action = actions.actMoveLimit[i];
        const int limit = kMoveLimits[i];
        // A saved limit that no entry offers keeps working; no entry is checked then.
        action->setChecked(limit == settings.MoveLimit);
        QObject::connect(action, &QAction::triggered, &game, [&game, &settings, limit] {
            settings.MoveLimit = limit;
            game.SetMoveLimit(limit);
        });
    }
    actions.actLoseOnTime->setChecked(settings.LoseOnTime);
    QObject::connect(actions.actLoseOnTime, &QAction::toggled, &game, [&game, &settings](bool on) {
        settings.LoseOnTime = on;
        game.SetLoseOnTime(on);
    });
}

} // namespace

void BindGameEnd(TMainActions& actions, TGameController& game, TLocationSettings& settings,
                 QWidget* window) {
    BindRules(actions, game, settings, window);
    QObject::connect(actions.actResign, &QAction::triggered, &game, [&game] { game.Resign(); });
    QObject::connect(actions.actDraw, &QAction::triggered, &game, [&game] { game.AgreeDraw(); });
    const auto enable = [&actions, &game] {
        const TccPosition& position = game.Position();
        const bool open = !game.GameEnd().IsOver() && position.m_CurIndex == position.LastIndex();
        actions.actResign->setEnabled(open);
        actions.actDraw->setEnabled(open);
    };
    QObject::connect(&game, &TGameController::CommandsChanged, window, enable);
    QObject::connect(&game, &TGameController::BoardChanged, window, enable);
    QObject::connect(&game, &TGameController::GameEnded, window, [window, &game, enable] {
        enable();
        // Not modal: a demonstration or a linked game goes on meanwhile.
        auto* box = new QMessageBox(QMessageBox::Information, MessageCaption(), game.StatusText(),
                                    QMessageBox::Ok, window);
        box->setObjectName(QStringLiteral("GameEndBox"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->show();
    });
    enable();
}
