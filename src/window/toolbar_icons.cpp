#include "window/toolbar_icons.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QStyle>
#include <QToolBar>

namespace {

struct TCommandIcon {
    const char* Action;
    QStyle::StandardPixmap Icon;
};

constexpr TCommandIcon kRecordIcons[] = {
    {"actFirstMove", QStyle::SP_MediaSkipBackward}, {"actPreFiveMove", QStyle::SP_MediaSeekBackward},
    {"actPreMove", QStyle::SP_ArrowLeft},           {"actNextMove", QStyle::SP_ArrowRight},
    {"actNextFiveMove", QStyle::SP_MediaSeekForward}, {"actLastMove", QStyle::SP_MediaSkipForward},
};

} // namespace

void GiveToolbarIcons(QMainWindow& window) {
    for (const TCommandIcon& command : kRecordIcons) {
        if (auto* action = window.findChild<QAction*>(QLatin1String(command.Action)))
            action->setIcon(QApplication::style()->standardIcon(command.Icon));
    }
    if (auto* bar = window.findChild<QToolBar*>(QStringLiteral("tbPgn")))
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
}
