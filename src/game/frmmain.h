#pragma once

#include <QMainWindow>

// The main window. It draws the game and forwards the user's intents to the game logic.
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* parent = nullptr);
};
