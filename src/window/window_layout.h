#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <span>

class QAction;
class QByteArray;
class QDockWidget;
class QMainWindow;
class QMenu;
class QToolBar;

// Where the named panels and tool bars of the main window go, in one table: their designed
// place and visibility and the view-menu switch of each. A panel built by its own subsystem
// (in the window's constructor, before Arrange) is found by its object name and placed; one
// that does not exist yet leaves its switch in the menu, disabled. Saves and restores the whole
// arrangement as a versioned block, so that a layout saved before a panel existed still brings
// that panel to its designed place.
class TWindowLayout : public QObject {
    Q_OBJECT

public:
    enum class TPlace { Right, Bottom, Floating };
    struct TDockRow {
        const char* Name;
        const char* Caption;
        TPlace Place;
        const char* TabWith;    // a panel of an earlier row sharing its tab container, or nullptr
        bool Visible;           // at the designed place
        const char* ViewAction; // its switch under "窗口", or nullptr
        QPoint FloatAt;         // floating panels: designed position in the window
    };
    struct TBarRow {
        const char* Name;
        const char* Caption;
        bool BreakBefore; // starts a new row of bars
        const char* ViewAction;
        const char* ViewCaption;
    };
    static std::span<const TDockRow> DockRows();
    static std::span<const TBarRow> BarRows();

    explicit TWindowLayout(QMainWindow& window);

    // Puts every panel and bar of the tables at its designed place, floats the floating
    // panels (hidden until the window is up) and fills the two view sub-menus in table order.
    void Arrange(QMenu& windowsMenu, QMenu& barsMenu);
    // The arrangement as the layout row keeps it.
    QByteArray SaveLayout() const;
    // Restores a saved arrangement; panels and bars it does not name go to their designed
    // place. False, with the designed arrangement kept, when the block cannot be read.
    bool RestoreLayout(const QByteArray& block);
    // Once the window is up: each floating panel goes to its saved position (given by name),
    // else where the restored layout put it, else its designed position. They stay hidden.
    void PlaceFloating(const QHash<QString, QPoint>& saved);

    // The main window's bounds (normal placement, maximised or not, screen) as the second layout
    // row keeps them, and back; false when the block cannot be read.
    QByteArray SaveGeometry() const;
    bool RestoreGeometry(const QByteArray& block);

    // Whether a panel's place came from a restored layout rather than the design.
    bool Restored(const QString& name) const { return FRestoredNames.contains(name); }
    QDockWidget* Dock(const QString& name) const;
    QToolBar* Bar(const QString& name) const;
    // The view switch of a panel or bar by its action name (a disabled stand-in when the panel
    // does not exist).
    QAction* ViewAction(const QString& name) const;

private:
    // Room for a title bar before the window manager has framed a window.
    static constexpr int kTitleRoom = 32;

    void PlaceDock(const TDockRow& row);
    // A saved client position moved so that the frame around it is on a screen.
    QPoint FrameOnScreen(QPoint client) const;
    void HideFloating();
    void SyncChecks();

    QMainWindow& FWindow;
    QHash<QString, QAction*> FViewActions;
    QStringList FRestoredNames; // panels whose place came from a restored layout
};
