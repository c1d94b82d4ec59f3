#include "window/toolbar_icons.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QStyle>
#include <QToolBar>
#include <span>

namespace {

struct TCommandIcon {
    const char* Action;
    QStyle::StandardPixmap Icon;
};

// The file group and turning the board: well known as pictures.
constexpr TCommandIcon kCommonIcons[] = {
    {"actFileNew", QStyle::SP_FileIcon},
    {"actFileOpen", QStyle::SP_DialogOpenButton},
    {"actFileSave", QStyle::SP_DialogSaveButton},
    {"actReverseBoard", QStyle::SP_BrowserReload},
};

constexpr TCommandIcon kRecordIcons[] = {
    {"actFirstMove", QStyle::SP_MediaSkipBackward}, {"actPreFiveMove", QStyle::SP_MediaSeekBackward},
    {"actPreMove", QStyle::SP_ArrowLeft},           {"actNextMove", QStyle::SP_ArrowRight},
    {"actNextFiveMove", QStyle::SP_MediaSeekForward}, {"actLastMove", QStyle::SP_MediaSkipForward},
};

void GiveIcons(QMainWindow& window, std::span<const TCommandIcon> commands, const char* bar) {
    for (const TCommandIcon& command : commands) {
        if (auto* action = window.findChild<QAction*>(QLatin1String(command.Action)))
            action->setIcon(QApplication::style()->standardIcon(command.Icon));
    }
    // Commands without a picture keep their text.
    if (auto* toolbar = window.findChild<QToolBar*>(QLatin1String(bar)))
        toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

} // namespace

void GiveToolbarIcons(QMainWindow& window) {
    GiveIcons(window, kCommonIcons, "tbNormal");
    GiveIcons(window, kRecordIcons, "tbPgn");
}
