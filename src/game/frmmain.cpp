#include "game/frmmain.h"

#include "config/dmmain.h"

#include <QCloseEvent>

TfrmMain::TfrmMain(TdmMain& dmMain, QWidget* parent) : QMainWindow(parent), FDataModule(dmMain) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tessaly"));
    resize(780, 581);
    RestoreLocation();
}

void TfrmMain::RestoreLocation() {
    if (!FDataModule.Existed())
        return; // a first start keeps the form's own size
    const TLocationSettings& location = FDataModule.Location();
    move(location.MainLeft, location.MainTop);
    resize(location.MainWidth, location.MainHeight);
    if (location.MainState == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (const std::optional<QByteArray> state = FDataModule.RestoreLayout(TdmMain::kBarLayoutId))
        restoreState(*state);
}

void TfrmMain::SaveLocation() {
    TLocationSettings& location = FDataModule.Location();
    const QRect frame = isMaximized() ? normalGeometry() : geometry();
    location.MainLeft = frame.left();
    location.MainTop = frame.top();
    location.MainWidth = frame.width();
    location.MainHeight = frame.height();
    location.MainState = isMaximized() ? 2 : 0;
    // Qt keeps tool bars and docks in one state block; the second block has no use yet.
    FDataModule.Save(saveState(), QByteArray());
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    SaveLocation();
    event->accept();
}
