#pragma once

#include "analysis/debug_filter.h"

#include <QDockWidget>

class CEngine;
class QAction;
class QCheckBox;
class QGridLayout;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class TGameController;

// The floating "调试窗口" (Debug Window): the raw dialogue with the engine, as the engine wrote
// it, filtered by its check boxes (TDebugFilter), "清除" in its pop-up menu, "评估" to have the
// shown position evaluated.
// F11 shows it. The log is plain text (an engine line is never read as markup) and keeps the
// newest kMaxLines lines.
class TDebugDock : public QDockWidget {
    Q_OBJECT

public:
    static constexpr int kMaxLines = 20000;

    // Built before the game is bound to the engine, so that each chunk is logged before the
    // game parses it (and before the lines the game sends in answer).
    TDebugDock(QMainWindow& window, CEngine& engine, TGameController& game);

    // LogEngineOutput: the chunk's lines that pass the filter.
    void LogEngineOutput(const QStringList& lines);
    // LogLine: lines appended as they are.
    void LogLines(const QStringList& lines);
    // F11: shows the window when it is hidden.
    void ShowDebugWindow();
    const TDebugFilter& Filter() const { return FFilter; }
    QPlainTextEdit* Log() const { return FLog; }

private:
    QCheckBox* AddBox(QGridLayout& grid, int row, int column, const char* name,
                      const QString& caption, bool checked, bool TDebugFilter::*flag);
    void btnScoreClick();

    CEngine& FEngine;
    TGameController& FGame;
    TDebugFilter FFilter;
    QPlainTextEdit* FLog = nullptr;
    QMenu* pmDebugInfo = nullptr;
    QAction* miClearDebugInfo = nullptr;
    QAction* actShowDebug = nullptr;
    bool FPlaced = false;
};
