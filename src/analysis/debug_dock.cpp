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
    : QDockWidget(QStringLiteral("Debug Window"), &window), FEngine(engine), FGame(game) {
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
    miClearDebugInfo = pmDebugInfo->addAction(QStringLiteral("&Clear"));
    miClearDebugInfo->setObjectName(QStringLiteral("miClearDebugInfo"));
    connect(miClearDebugInfo, &QAction::triggered, FLog, &QPlainTextEdit::clear);
    connect(FLog, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmDebugInfo->popup(FLog->viewport()->mapToGlobal(at)); });
    layout->addWidget(FLog, 1);

    auto* strip = new QWidget(body);
    strip->setFixedHeight(70);
    AddBox(strip, "cbShow", QStringLiteral("Show"), {11, 31}, 49, false, &TDebugFilter::Show);
    AddBox(strip, "cbShowDebugInfo", QStringLiteral("Show debug info"), {178, 31}, 113, true,
           &TDebugFilter::ShowDebugInfo);
    AddBox(strip, "cbNoInfo", QStringLiteral("No info"), {338, 31}, 65, false,
           &TDebugFilter::NoInfo);
    AddBox(strip, "cbOnlyInfoWithPv", QStringLiteral("Only info with pv"), {11, 50}, 129, false,
           &TDebugFilter::OnlyInfoWithPv);
    QCheckBox* wrap = AddBox(strip, "cbWordWrap", QStringLiteral("WordWrap"), {178, 50}, 113, false,
                             &TDebugFilter::WordWrap);
    connect(wrap, &QCheckBox::clicked, this, [this](bool on) {
        FLog->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    AddBox(strip, "cbAutoScroll", QStringLiteral("AutoScroll"), {338, 50}, 87, true,
           &TDebugFilter::AutoScroll);
    auto* score = new QPushButton(QStringLiteral("&Score"), strip);
    score->setObjectName(QStringLiteral("btnScore"));
    score->setGeometry(350, 5, 75, 25);
    connect(score, &QPushButton::clicked, this, &TDebugDock::btnScoreClick);
    layout->addWidget(strip);
    setWidget(body);

    actShowDebug = new QAction(QStringLiteral("Debug Window"), this);
    actShowDebug->setObjectName(QStringLiteral("actShowDebug"));
    actShowDebug->setShortcut(QKeySequence(Qt::Key_F11));
    actShowDebug->setShortcutContext(Qt::ApplicationShortcut);
    connect(actShowDebug, &QAction::triggered, this, &TDebugDock::ShowDebugWindow);
    window.addAction(actShowDebug);

    FloatPanel(*this);
    resize(600, 300);

    connect(&engine, &CEngine::EngineOutput, this, &TDebugDock::LogEngineOutput);
    connect(&engine, &CEngine::LineSent, this,
            [this](const QString& line) { LogLines(FFilter.SentLine(line)); });
    connect(&game, &TGameController::DebugRecord, this,
            [this](const QString& text) { LogLines(FFilter.Note(text)); });
}

QCheckBox* TDebugDock::AddBox(QWidget* strip, const char* name, const QString& caption, QPoint at,
                              int width, bool checked, bool TDebugFilter::*flag) {
    auto* box = new QCheckBox(caption, strip);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(at.x(), at.y(), width, 17);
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
        QMessageBox::critical(this, MessageCaption(), QStringLiteral("Error!"));
        return;
    }
    try {
        FEngine.Evaluate(*position);
    } catch (const TessalyError& error) {
        QMessageBox::warning(this, MessageCaption(), error.Message());
    }
}
