#include "window/window_layout.h"

#include "widgets/floating_panel.h"
#include "widgets/window_geometry.h"
#include "window/layout_block.h"

#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <algorithm>

namespace {

using TPlace = TWindowLayout::TPlace;

// The window's designed arrangement. A subsystem's panel takes its row by its object name.
constexpr TWindowLayout::TDockRow kDockRows[] = {
    {"dxdpOpenBook",
     QT_TRANSLATE_NOOP("TWindowLayout", "开局库信息"),
     TPlace::Right,
     nullptr,
     true,
     "actViewOpenBook",
     {}},
    {"dxdpDetail",
     QT_TRANSLATE_NOOP("TWindowLayout", "思考细节"),
     TPlace::Bottom,
     nullptr,
     true,
     "actViewDetail",
     {}},
    {"dxdpMoveList",
     QT_TRANSLATE_NOOP("TWindowLayout", "棋谱信息"),
     TPlace::Right,
     "dxdpOpenBook",
     true,
     "actViewMoveList",
     {}},
    // Our addition: below the tabs.
    {"dxdpEvalGraph",
     QT_TRANSLATE_NOOP("TWindowLayout", "局势图"),
     TPlace::Right,
     nullptr,
     true,
     "actViewEvalGraph",
     {}},
    // "显示时钟" is the clock panel's switch, kept with the saved clock settings.
    {"dpTimer",
     QT_TRANSLATE_NOOP("TWindowLayout", "时间信息"),
     TPlace::Floating,
     nullptr,
     false,
     nullptr,
     {10, 380}},
    {"dxdpPreview",
     QT_TRANSLATE_NOOP("TWindowLayout", "主要变例"),
     TPlace::Floating,
     nullptr,
     false,
     nullptr,
     {300, 80}},
    {"dxdpDebug",
     QT_TRANSLATE_NOOP("TWindowLayout", "调试窗口"),
     TPlace::Floating,
     nullptr,
     false,
     nullptr,
     {120, 120}},
};

constexpr TWindowLayout::TBarRow kBarRows[] = {
    {"tbNormal", QT_TRANSLATE_NOOP("TWindowLayout", "常用"), false, "actViewNormalToolbar",
     QT_TRANSLATE_NOOP("TWindowLayout", "常用工具栏")},
    {"tbPgn", QT_TRANSLATE_NOOP("TWindowLayout", "棋谱"), true, "actViewPgnToolbar",
     QT_TRANSLATE_NOOP("TWindowLayout", "棋谱工具栏")},
    // A row of its own: beside the record bar it was cut in a window of the designed width.
    {"tbConnect", QT_TRANSLATE_NOOP("TWindowLayout", "连线"), true, "actViewConnectToolbar",
     QT_TRANSLATE_NOOP("TWindowLayout", "连线工具栏")},
};

Qt::DockWidgetArea AreaOf(TPlace place) {
    return place == TPlace::Bottom ? Qt::BottomDockWidgetArea : Qt::RightDockWidgetArea;
}

} // namespace

std::span<const TWindowLayout::TDockRow> TWindowLayout::DockRows() {
    return kDockRows;
}

std::span<const TWindowLayout::TBarRow> TWindowLayout::BarRows() {
    return kBarRows;
}

TWindowLayout::TWindowLayout(QMainWindow& window) : QObject(&window), FWindow(window) {}

QDockWidget* TWindowLayout::Dock(const QString& name) const {
    return FWindow.findChild<QDockWidget*>(name);
}

QToolBar* TWindowLayout::Bar(const QString& name) const {
    return FWindow.findChild<QToolBar*>(name);
}

QAction* TWindowLayout::ViewAction(const QString& name) const {
    return FViewActions.value(name);
}

void TWindowLayout::Arrange(QMenu& windowsMenu, QMenu& barsMenu) {
    // The bars are reached from the view menu only; the toolkit's own pop-up would be a second
    // way to hide them.
    FWindow.setContextMenuPolicy(Qt::NoContextMenu);
    const auto takeSwitch = [this](QAction* action, const char* name, const QString& caption,
                                   QMenu& menu) {
        // A subsystem may have put its panel's switch into a menu of its own choosing.
        for (QMenu* other : FWindow.findChildren<QMenu*>())
            other->removeAction(action);
        action->setObjectName(QLatin1String(name));
        action->setText(caption);
        action->setVisible(true);
        menu.addAction(action);
        FViewActions.insert(QLatin1String(name), action);
    };
    const auto standIn = [this] {
        auto* action = new QAction(this);
        action->setCheckable(true);
        action->setEnabled(false);
        return action;
    };

    windowsMenu.clear();
    for (const TDockRow& row : kDockRows) {
        QDockWidget* dock = Dock(QLatin1String(row.Name));
        if (dock != nullptr)
            PlaceDock(row);
        if (row.ViewAction == nullptr)
            continue;
        const QString caption = tr(row.Caption);
        takeSwitch(dock ? dock->toggleViewAction() : standIn(), row.ViewAction, caption,
                   windowsMenu);
    }

    barsMenu.clear();
    // Taken out first so that the rows of bars are built afresh in table order.
    for (const TBarRow& row : kBarRows) {
        if (QToolBar* bar = Bar(QLatin1String(row.Name)))
            FWindow.removeToolBar(bar);
    }
    for (const TBarRow& row : kBarRows) {
        QToolBar* bar = Bar(QLatin1String(row.Name));
        const QString caption = tr(row.ViewCaption);
        if (bar == nullptr) {
            takeSwitch(standIn(), row.ViewAction, caption, barsMenu);
            continue;
        }
        bar->setWindowTitle(tr(row.Caption));
        if (row.BreakBefore)
            FWindow.addToolBarBreak();
        FWindow.addToolBar(Qt::TopToolBarArea, bar);
        bar->setVisible(true);
        takeSwitch(bar->toggleViewAction(), row.ViewAction, caption, barsMenu);
    }
    HideFloating();
    SyncChecks();
}

void TWindowLayout::PlaceDock(const TDockRow& row) {
    QDockWidget* dock = Dock(QLatin1String(row.Name));
    if (row.Place == TPlace::Floating) {
        if (!dock->isFloating() || dock->titleBarWidget() == nullptr)
            FloatPanel(*dock);
        dock->resize(dock->sizeHint());
        return;
    }
    // A panel already in its place stays untouched: each move passes through arrangements whose
    // least size can grow the window for good.
    QDockWidget* partner = row.TabWith ? Dock(QLatin1String(row.TabWith)) : nullptr;
    if (partner != nullptr && !partner->isFloating()) {
        if (!FWindow.tabifiedDockWidgets(partner).contains(dock)) {
            dock->setFloating(false);
            FWindow.tabifyDockWidget(partner, dock);
        }
        dock->raise(); // the later panel of a tab container is the one shown
    } else if (dock->isFloating() || FWindow.dockWidgetArea(dock) != AreaOf(row.Place)) {
        dock->setFloating(false);
        FWindow.addDockWidget(AreaOf(row.Place), dock);
    }
    dock->setVisible(row.Visible);
}

void TWindowLayout::HideFloating() {
    // Floating panels are tool windows of the main window: shown only once it is up.
    for (const TDockRow& row : kDockRows) {
        if (row.Place != TPlace::Floating)
            continue;
        if (QDockWidget* dock = Dock(QLatin1String(row.Name)))
            dock->hide();
    }
}

void TWindowLayout::SyncChecks() {
    for (const TDockRow& row : kDockRows) {
        QDockWidget* dock = Dock(QLatin1String(row.Name));
        if (dock != nullptr && row.Place != TPlace::Floating)
            dock->toggleViewAction()->setChecked(!dock->isHidden());
    }
    for (const TBarRow& row : kBarRows) {
        if (QToolBar* bar = Bar(QLatin1String(row.Name)))
            bar->toggleViewAction()->setChecked(!bar->isHidden());
    }
}

QByteArray TWindowLayout::SaveLayout() const {
    TLayoutBlock block;
    for (const QDockWidget* dock : FWindow.findChildren<QDockWidget*>()) {
        if (!dock->objectName().isEmpty())
            block.Names << dock->objectName();
    }
    for (const QToolBar* bar : FWindow.findChildren<QToolBar*>()) {
        if (!bar->objectName().isEmpty())
            block.Names << bar->objectName();
    }
    block.State = FWindow.saveState();
    return block.Encode();
}

bool TWindowLayout::RestoreLayout(const QByteArray& bytes) {
    const std::optional<TLayoutBlock> block = TLayoutBlock::Decode(bytes);
    if (!block || !FWindow.restoreState(block->State))
        return false;
    FRestoredNames = block->Names;
    for (const TDockRow& row : kDockRows) {
        if (Dock(QLatin1String(row.Name)) != nullptr && !block->Names.contains(row.Name))
            PlaceDock(row);
    }
    for (const TBarRow& row : kBarRows) {
        QToolBar* bar = Bar(QLatin1String(row.Name));
        if (bar != nullptr && !block->Names.contains(row.Name)) {
            FWindow.addToolBar(Qt::TopToolBarArea, bar);
            bar->setVisible(true);
        }
    }
    HideFloating();
    SyncChecks();
    return true;
}

QByteArray TWindowLayout::SaveGeometry() const {
    TLayoutBlock block;
    block.State = FWindow.saveGeometry();
    return block.Encode();
}

bool TWindowLayout::RestoreGeometry(const QByteArray& bytes) {
    const std::optional<TLayoutBlock> block = TLayoutBlock::Decode(bytes);
    // Qt brings bounds that lie on no screen back onto one, and keeps the normal bounds of a
    // maximised window.
    return block && FWindow.restoreGeometry(block->State);
}

void TWindowLayout::PlaceFloating(const QHash<QString, QPoint>& saved) {
    // The main window's own placement, not where the window system has it yet: before the
    // window manager has mapped it, mapping a point gave one from the screen's corner.
    const QPoint window = FWindow.geometry().topLeft();
    for (const TDockRow& row : kDockRows) {
        QDockWidget* dock = Dock(QLatin1String(row.Name));
        if (dock == nullptr || row.Place != TPlace::Floating)
            continue;
        const QString name = QLatin1String(row.Name);
        if (saved.contains(name))
            Place(*dock, QRect(FrameOnScreen(saved.value(name)), dock->size()));
        else if (!FRestoredNames.contains(name))
            Place(*dock, QRect(window + row.FloatAt, dock->size()));
    }
}

QPoint TWindowLayout::FrameOnScreen(QPoint client) const {
    // A panel's client area at the top of the screen put its title bar above it. The main
    // window's frame stands in for the panel's, which is not framed yet.
    const QRect frame = FWindow.frameGeometry(), inner = FWindow.geometry();
    const int title = frame != inner ? inner.top() - frame.top() : kTitleRoom;
    const int side = frame != inner ? inner.left() - frame.left() : 0;
    const QScreen* screen = QGuiApplication::screenAt(client);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return client;
    const QRect area = screen->availableGeometry();
    return {std::max(client.x(), area.left() + side), std::max(client.y(), area.top() + title)};
}
