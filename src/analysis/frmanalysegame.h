#pragma once

#include "analysis/analysis_session.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QDoubleSpinBox;

// 分析棋局: depth or time per position, the range, the number of engine processes, and a progress
// bar with the move being analysed and the time left. 停止 keeps what was analysed. The dialog
// only shows and forwards: the analysis is the session's, and the owner takes the annotated tree
// from it once Analysed is emitted.
class TfrmAnalyseGame : public QDialog {
    Q_OBJECT

public:
    // `currentPly` is the move the board shows (0: the start), for the range "from the current
    // move".
    TfrmAnalyseGame(const TccPosition& game, TMoveTree tree, int currentPly, TAnalysisEngine engine,
                    QWidget* parent = nullptr);

    TAnalysisSession& Session() { return FSession; }
    // The choices as the dialog holds them; public for the owner and for tests.
    TAnalysisLimit Limit() const;
    TAnalysisRange Range() const;
    int Processes() const;

    void StartAnalysis();
    void StopAnalysis();

Q_SIGNALS:
    // A run ended (finished or stopped); the session's tree holds what was analysed.
    void Analysed();

private:
    void ShowProgress(int done, int total, int ply, qint64 msLeft);
    void RunFinished(bool stopped);
    void SetRunning(bool running);

    TAnalysisSession FSession;
    TAnalysisEngine FEngine;
    int FCurrentPly = 0;
    QButtonGroup* FLimitKind = nullptr;
    QSpinBox* FDepth = nullptr;
    QDoubleSpinBox* FSeconds = nullptr;
    QComboBox* FRange = nullptr;
    QSpinBox* FProcesses = nullptr;
    QProgressBar* FProgress = nullptr;
    QLabel* FStatus = nullptr;
    QPushButton* FStart = nullptr;
    QPushButton* FStop = nullptr;
    QPushButton* FClose = nullptr;
};
