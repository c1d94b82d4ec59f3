#pragma once

#include <QObject>
#include <array>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class TGameController;

// Shows the key in the menus without taking it from the board, which handles it.
void ShowKey(QAction& action, int key);

// The commands on the game's tree, in the menu "棋谱": into and out of variations (the board's
// Down and Up keys, shown in the menu), promoting and deleting the current variation, the current
// move's comment and its NAG from a short menu.
class TTreeActions : public QObject {
    Q_OBJECT

public:
    TTreeActions(QMainWindow& window, QMenu& menu, TGameController& game);

    QAction* actEnterVariation;
    QAction* actLeaveVariation;
    QAction* actPromoteVariation;
    QAction* actDeleteVariation;
    QAction* actEditComment;
    // "无" and the six move NAGs, in the order of their numbers.
    std::array<QAction*, 7> actNags{};

    // The board's keys for the variation commands; false for other keys.
    bool HandleKey(int key);

private:
    QAction* Make(const char* name, const QString& caption);
    void ShowCommands();
    void actDeleteVariationExecute();
    void actEditCommentExecute();

    QMainWindow& FWindow;
    TGameController& FGame;
    QActionGroup* FNagGroup;
};
