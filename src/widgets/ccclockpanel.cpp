/*
 * Wraps the clock board in a closable, movable and floatable dock with a one-item context menu. A
 * right click on the clock opens the menu. Its action opens the adjust dialog with both remaining
 * times, writes the returned non-negative values to the clock and emits LeftTimeAdjusted.
 */
#include "widgets/ccclockpanel.h"

#include "widgets/cctimeboard.h"
#include "widgets/floating_panel.h"
#include "widgets/frmadjustlefttime.h"

#include <QMenu>

TccClockPanel::TccClockPanel(QWidget* parent)
    : QDockWidget(tr("时间信息"), parent), FTimeBoard(new TccTimeBoard(this)),
      FAdjustMenu(new QMenu(this)) {
    setObjectName(QStringLiteral("dpTimeBoard"));
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    setWidget(FTimeBoard);
    FAdjustMenu->setObjectName(QStringLiteral("pmAdjustLeftTime"));
    FAdjustAction = FAdjustMenu->addAction(tr("调整剩余时间"));
    FAdjustAction->setObjectName(QStringLiteral("miAdjustLeftTime"));
    connect(FAdjustAction, &QAction::triggered, this, &TccClockPanel::miAdjustLeftTimeClick);
    // A custom policy makes the clock emit customContextMenuRequested with a local point, which
    // the lambda maps to global coordinates.
    FTimeBoard->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FTimeBoard, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { FAdjustMenu->popup(FTimeBoard->mapToGlobal(at)); });
}

void TccClockPanel::Float() {
    FloatPanel(*this);
    // After floating, the panel is resized to its size hint.
    resize(sizeHint());
}

void TccClockPanel::miAdjustLeftTimeClick() {
    const auto result =
        TfrmAdjustLeftTime::Execute(this, FTimeBoard->Counter(TClockCounter::RedLeftTime),
                                    FTimeBoard->Counter(TClockCounter::BlackLeftTime));
    // With no result the clock is left as it was and no signal is raised.
    if (!result) {
        return;
    }
    const auto [red, black] = *result;
    // A negative value leaves that side's clock running on unchanged; the signal is still raised
    // with it.
    if (red >= 0) {
        FTimeBoard->SetCounter(TClockCounter::RedLeftTime, red);
    }
    if (black >= 0) {
        FTimeBoard->SetCounter(TClockCounter::BlackLeftTime, black);
    }
    Q_EMIT LeftTimeAdjusted(red, black);
}
