#include "widgets/ccclockpanel.h"

#include "widgets/cctimeboard.h"
#include "widgets/frmadjustlefttime.h"

#include <QMenu>

TccClockPanel::TccClockPanel(QWidget* parent)
    : QDockWidget(QStringLiteral("时间信息"), parent), FTimeBoard(new TccTimeBoard(this)),
      FAdjustMenu(new QMenu(this)) {
    setObjectName(QStringLiteral("dpTimeBoard"));
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    setWidget(FTimeBoard);
    FAdjustMenu->setObjectName(QStringLiteral("pmAdjustLeftTime"));
    FAdjustAction = FAdjustMenu->addAction(QStringLiteral("调整剩余时间"));
    FAdjustAction->setObjectName(QStringLiteral("miAdjustLeftTime"));
    connect(FAdjustAction, &QAction::triggered, this, &TccClockPanel::miAdjustLeftTimeClick);
    FTimeBoard->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FTimeBoard, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { FAdjustMenu->popup(FTimeBoard->mapToGlobal(at)); });
}

void TccClockPanel::Float() {
    // Qt draws a floating panel's title bar itself in a frameless window on X11, and then
    // misreads where the window manager put it. The window manager's own frame and title bar
    // keep the panel an ordinary tool window whose position Qt knows.
    setTitleBarWidget(new QWidget(this));
    // Hidden first: floating a panel that is not hidden shows it at once, and a window that is
    // mapped, unmapped and mapped again while its main window comes up can be lost by the
    // window manager.
    hide();
    setFloating(true);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(sizeHint());
}

void TccClockPanel::miAdjustLeftTimeClick() {
    const auto result =
        TfrmAdjustLeftTime::Execute(this, FTimeBoard->Counter(TClockCounter::RedLeftTime),
                                    FTimeBoard->Counter(TClockCounter::BlackLeftTime));
    if (!result) {
        return;
    }
    const auto [red, black] = *result;
    if (red >= 0) {
        FTimeBoard->SetCounter(TClockCounter::RedLeftTime, red);
    }
    if (black >= 0) {
        FTimeBoard->SetCounter(TClockCounter::BlackLeftTime, black);
    }
    Q_EMIT LeftTimeAdjusted(red, black);
}
