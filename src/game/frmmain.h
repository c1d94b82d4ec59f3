#pragma once

#include <QMainWindow>

class TdmMain;

// The main window. It draws the game and forwards the user's intents to the game logic.
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMain(TdmMain& dmMain, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void RestoreLocation();
    void SaveLocation();

    TdmMain& FDataModule;
};
