#include "analysis/thinking_dock.h"

#include "analysis/pvgrid_view.h"
#include "analysis/pvpreview_dock.h"
#include "engine/engine.h"
#include "game/gamecontroller.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

TThinkingDock::TThinkingDock(QMainWindow& window, TGameController& game, CEngine& engine,
                             const TccResource& resource)
    : QObject(&window), FGame(game), FModel(this), FBest(this) {
    BuildDock(window);
    BuildMenu();
    BuildLinesMenu(window);
    FPreview = new TPvPreviewDock(resource, &window);
    if (auto* reverse = window.findChild<QAction*>(QStringLiteral("actReverseBoard"))) {
        FPreview->SetReverse(reverse->isChecked());
        connect(reverse, &QAction::toggled, FPreview, &TPvPreviewDock::SetReverse);
    }
    connect(&game, &TGameController::ThinkingCleared, this, [this] {
        FModel.Clear();
        FBest.Clear();
    });
    connect(&game, &TGameController::PvLineAdded, this,
            [this](const TPvLine& line, const QString& fen, TThinkState state) {
                FModel.AddLine(int(state), line, fen);
                FBest.AddLine(line);
            });
    connect(&engine, &CEngine::EngineOutput, this, [this](const QStringList& lines) {
        const int before = FOffer.Maximum();
        FOffer.Read(lines);
        if (FOffer.Maximum() != before)
            EngineAnswered();
    });
    connect(&engine, &CEngine::EngineStarted, this, &TThinkingDock::EngineAnswered);
}

void TThinkingDock::BuildDock(QMainWindow& window) {
    FDock = new QDockWidget(tr("思考细节"), &window);
    FDock->setObjectName(QStringLiteral("dxdpDetail"));
    auto* body = new QWidget(FDock);
    body->setObjectName(QStringLiteral("cxgPvLines"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    FBestView = new QTableView(body);
    FBestView->setObjectName(QStringLiteral("cxgvBestLines"));
    FBestView->setModel(&FBest);
    FBestView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FBestView->setSelectionMode(QAbstractItemView::NoSelection);
    FBestView->setFocusPolicy(Qt::NoFocus);
    FBestView->verticalHeader()->hide();
    FBestView->verticalHeader()->setDefaultSectionSize(FBestView->fontMetrics().height() + 6);
    FBestView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FBestView->setWordWrap(false);
    FBestView->setTextElideMode(Qt::ElideRight);
    FBestView->setColumnWidth(TPvBestModel::cxgcBestNo, 40);
    FBestView->setColumnWidth(TPvBestModel::cxgcBestDepth, 40);
    FBestView->setColumnWidth(TPvBestModel::cxgcBestScore, 60);
    FBestView->horizontalHeader()->setStretchLastSection(true);
    FBestView->hide();
    layout->addWidget(FBestView);

    FGrid = new TPvGridView(body);
    FGrid->SetGridModel(&FModel);
    // Three lines stay in view at any size: the board shrinks for them, not the grid.
    FGrid->setMinimumHeight(FGrid->horizontalHeader()->sizeHint().height() +
                            kLeastLinesShown * FGrid->verticalHeader()->defaultSectionSize() +
                            2 * FGrid->frameWidth());
    layout->addWidget(FGrid, 1);
    connect(FGrid, &QAbstractItemView::doubleClicked, this, &TThinkingDock::OpenFocusedRow);

    FDock->setWidget(body);
    window.addDockWidget(Qt::BottomDockWidgetArea, FDock);
}

void TThinkingDock::BuildMenu() {
    dxbpmPvLines = new QMenu(FGrid);
    dxbpmPvLines->setObjectName(QStringLiteral("dxbpmPvLines"));
    actCopySelectPv = dxbpmPvLines->addAction(tr("复制选中行到剪贴板"));
    actCopySelectPv->setObjectName(QStringLiteral("actCopySelectPv"));
    actCopyAllPv = dxbpmPvLines->addAction(tr("复制所有行到剪贴板"));
    actCopyAllPv->setObjectName(QStringLiteral("actCopyAllPv"));
    connect(dxbpmPvLines, &QMenu::aboutToShow, this, &TThinkingDock::UpdateCopyCommands);
    connect(actCopySelectPv, &QAction::triggered, this, [this] {
        if (const int row = FGrid->FocusedRow(); row >= 0)
            QApplication::clipboard()->setText(FModel.CopyText({row}));
    });
    connect(actCopyAllPv, &QAction::triggered, this, [this] {
        if (FModel.rowCount() > 0)
            QApplication::clipboard()->setText(FModel.CopyAllText());
    });
    connect(FGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { dxbpmPvLines->popup(FGrid->viewport()->mapToGlobal(at)); });
}

void TThinkingDock::UpdateCopyCommands() {
    const bool rows = FModel.rowCount() > 0;
    actCopyAllPv->setEnabled(rows);
    actCopySelectPv->setEnabled(rows && FGrid->FocusedRow() >= 0);
}

void TThinkingDock::OpenFocusedRow() {
    const int row = FGrid->FocusedRow();
    if (row < 0)
        return;
    FPreview->ShowRow(FModel.Row(row));
}

void TThinkingDock::BuildLinesMenu(QMainWindow& window) {
    FLinesMenu = new QMenu(tr("分析线路数"), &window);
    FLinesMenu->setObjectName(QStringLiteral("miAnalysisLines"));
    FLinesMenu->setToolTipsVisible(true);
    FLinesMenu->menuAction()->setToolTip(
        tr("分析模式下引擎同时给出的最佳变例数 (引擎支持 MultiPV 时可选)"));
    auto* group = new QActionGroup(FLinesMenu);
    for (int lines = 1; lines <= TPvBestModel::kMaxLines; ++lines) {
        QAction* action = FLinesMenu->addAction(QString::number(lines));
        action->setObjectName(QStringLiteral("actAnalysisLines%1").arg(lines));
        action->setCheckable(true);
        action->setChecked(lines == 1);
        group->addAction(action);
        FLinesActions.append(action);
        connect(action, &QAction::triggered, this, [this, lines] { SetLines(lines); });
    }
    FLinesMenu->setEnabled(false);
    if (auto* menu = window.menuBar()->findChild<QMenu*>(QStringLiteral("mnuEngine"))) {
        menu->addSeparator();
        menu->addMenu(FLinesMenu);
    }
}

void TThinkingDock::EngineAnswered() {
    // An engine without "MultiPV" reports one line; another engine may take fewer lines.
    const int maximum = std::clamp(FOffer.Maximum(), 1, TPvBestModel::kMaxLines);
    for (int lines = 1; lines <= TPvBestModel::kMaxLines; ++lines)
        FLinesActions[lines - 1]->setEnabled(lines <= maximum);
    FLinesMenu->setEnabled(maximum > 1);
    const int lines = std::min(FBest.LineCount(), maximum);
    FLinesActions[lines - 1]->setChecked(true);
    SetLines(lines);
}

void TThinkingDock::SetLines(int lines) {
    FGame.SetAnalysisLines(lines);
    FModel.SetLineNoShown(lines > 1);
    FBest.SetLineCount(lines);
    FBestView->setVisible(lines > 1);
    const int rowHeight = FBestView->verticalHeader()->defaultSectionSize();
    // As high as its rows, yet it may shrink to its header (the rows scrolled) so that the
    // window keeps its size.
    const int chrome =
        FBestView->horizontalHeader()->sizeHint().height() + 2 * FBestView->frameWidth();
    FBestView->setMaximumHeight(chrome + rowHeight * lines);
    FBestView->setMinimumHeight(chrome);
}
