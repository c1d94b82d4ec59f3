#include "analysis/debug_dock.h"

#include "analysis/pvgrid_model.h"
#include "config/message_captions.h"
#include "config/tessaly_error.h"
#include "engine/engine.h"
#include "game/gamecontroller.h"
#include "widgets/floating_panel.h"
#include "widgets/window_geometry.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

TDebugDock::TDebugDock(QMainWindow& window, CEngine& engine, TGameController& game)
    : QDockWidget(tr("调试窗口"), &window), FEngine(engine), FGame(game) {
    setObjectName(QStringLiteral("dxdpDebug"));
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FLog = new QPlainTextEdit(body);
    FLog->setObjectName(QStringLiteral("memDebugInfo"));
    FLog->setReadOnly(true);
    FLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    FLog->setMaximumBlockCount(kMaxLines);
    FLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette colours = FLog->palette();
    colours.setColor(QPalette::Base, QColor(QRgb(TPvGridModel::kColour)));
    FLog->setPalette(colours);
    FLog->setContextMenuPolicy(Qt::CustomContextMenu);
    pmDebugInfo = new QMenu(FLog);
    pmDebugInfo->setObjectName(QStringLiteral("pmDebugInfo"));
    miClearDebugInfo = pmDebugInfo->addAction(tr("清除(&C)"));
    miClearDebugInfo->setObjectName(QStringLiteral("miClearDebugInfo"));
    connect(miClearDebugInfo, &QAction::triggered, FLog, &QPlainTextEdit::clear);
    connect(FLog, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmDebugInfo->popup(FLog->viewport()->mapToGlobal(at)); });
    layout->addWidget(FLog, 1);

    // The controls size to their texts in either language.
    auto* strip = new QWidget(body);
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(8, 4, 8, 4);
    AddBox(*grid, 0, 0, "cbShow", tr("显示"), false, &TDebugFilter::Show);
    AddBox(*grid, 0, 1, "cbShowDebugInfo", tr("显示调试信息"), true,
           &TDebugFilter::ShowDebugInfo);
    AddBox(*grid, 0, 2, "cbNoInfo", tr("不显示 info"), false, &TDebugFilter::NoInfo);
    AddBox(*grid, 1, 0, "cbOnlyInfoWithPv", tr("只显示带 pv 的 info"), false,
           &TDebugFilter::OnlyInfoWithPv);
    QCheckBox* wrap =
        AddBox(*grid, 1, 1, "cbWordWrap", tr("自动换行"), false, &TDebugFilter::WordWrap);
    connect(wrap, &QCheckBox::clicked, this, [this](bool on) {
        FLog->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    AddBox(*grid, 1, 2, "cbAutoScroll", tr("自动滚动"), true, &TDebugFilter::AutoScroll);
    auto* score = new QPushButton(tr("评估(&S)"), strip);
    score->setObjectName(QStringLiteral("btnScore"));
    connect(score, &QPushButton::clicked, this, &TDebugDock::btnScoreClick);
    grid->addWidget(score, 0, 3);
    grid->setColumnStretch(4, 1);
    layout->addWidget(strip);
    setWidget(body);

    actShowDebug = new QAction(tr("调试窗口"), this);
    actShowDebug->setObjectName(QStringLiteral("actShowDebug"));
    actShowDebug->setShortcut(QKeySequence(Qt::Key_F11));
    actShowDebug->setShortcutContext(Qt::ApplicationShortcut);
    connect(actShowDebug, &QAction::triggered, this, &TDebugDock::ShowDebugWindow);
    window.addAction(actShowDebug);

    FloatPanel(*this);
    resize(600, 300);

    // The engine's lines as it wrote them, not as the dialect rewrote them for the game.
    connect(&engine, &CEngine::RawOutput, this, &TDebugDock::LogEngineOutput);
    connect(&engine, &CEngine::LineSent, this,
            [this](const QString& line) { LogLines(FFilter.SentLine(line)); });
    connect(&game, &TGameController::DebugRecord, this,
            [this](const QString& text) { LogLines(FFilter.Note(text)); });
}

QCheckBox* TDebugDock::AddBox(QGridLayout& grid, int row, int column, const char* name,
                              const QString& caption, bool checked, bool TDebugFilter::*flag) {
    auto* box = new QCheckBox(caption, grid.parentWidget());
    box->setObjectName(QLatin1String(name));
    grid.addWidget(box, row, column);
    box->setChecked(checked);
    FFilter.*flag = checked;
    connect(box, &QCheckBox::toggled, this, [this, flag](bool on) { FFilter.*flag = on; });
    return box;
}

void TDebugDock::LogEngineOutput(const QStringList& lines) {
    LogLines(FFilter.EngineLines(lines));
}

void TDebugDock::LogLines(const QStringList& lines) {
    if (lines.isEmpty())
        return;
    // One block per line, never markup: appendPlainText reads no tags.
    FLog->appendPlainText(lines.join(u'\n'));
    if (FFilter.AutoScroll)
        FLog->verticalScrollBar()->setValue(FLog->verticalScrollBar()->maximum());
}

void TDebugDock::ShowDebugWindow() {
    if (!isHidden())
        return;
    if (!FPlaced) {
        // At the left edge of the screen, its top 380 pixels above the bottom.
        FPlaced = true;
        const QScreen* screen = parentWidget() && parentWidget()->screen()
                                    ? parentWidget()->screen()
                                    : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        Place(*this, QRect(area.left(), area.bottom() + 1 - 380, 600, 300));
    }
    show();
}

void TDebugDock::btnScoreClick() {
    const std::optional<QString> position =
        ScorePosition(int(FGame.ThinkState()), FGame.Position());
    if (!position) {
        QMessageBox::critical(this, MessageCaption(), tr("引擎正忙, 不能评估."));
        return;
    }
    try {
        FEngine.Evaluate(*position);
    } catch (const TessalyError& error) {
        QMessageBox::warning(this, MessageCaption(), error.Message());
    }
}
