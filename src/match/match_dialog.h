#pragma once

#include "engine/engine_options.h"
#include "match/match_form.h"
#include "match/match_session.h"
#include "match/match_table_model.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;

// 引擎 → 引擎比赛...: the engines (the configured one to start with, others added from files),
// games, limits, openings and games at once; the match runs in the background with the results
// table filling as games end, 停止 ends it keeping what was played, and every finished game goes
// to the PGN file chosen.
class TMatchDialog : public QDialog {
    Q_OBJECT

public:
    // The configured engine fills the first two rows; the PGN file defaults to match.pgn in
    // dataFolder, where the engines also run.
    TMatchDialog(const QString& engineProgram, TEngineProtocol protocol, const QString& dataFolder,
                 const QString& programFolder, QWidget* parent = nullptr);

    TMatchSession& Session() { return FSession; }
    // The form as the widgets hold it.
    TMatchForm Form() const;

private:
    void AddEngineRow(const QString& name, const QString& command, const QString& settings);
    void AddEngineFile();
    void BrowseOpenings();
    void BrowsePgn();
    void StartMatch();
    void GameFinished(const TMatchGameResult& game);
    void MatchFinished(bool ok, const QString& error);
    void UpdateButtons();

    QString FDataFolder;
    QString FProgramFolder;
    TMatchSession FSession;
    TMatchTableModel FTable;
    QTableWidget* FEngines;
    QSpinBox* FGames;
    QCheckBox* FRepeat;
    QSpinBox* FConcurrency;
    QComboBox* FOpenings;
    QLineEdit* FOpeningFile;
    QSpinBox* FBookDepth;
    QLineEdit* FPgnOut;
    QPushButton* FStart;
    QPushButton* FStop;
    QTableView* FResults;
    QLabel* FStatus;
};
