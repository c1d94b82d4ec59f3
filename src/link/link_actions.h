#pragma once

#include <QObject>
#include <array>

class QAction;
class QActionGroup;
class QLabel;
class QMainWindow;
class QMenu;
class QToolBar;
class ILinkScreen;
class TLinkControl;
struct TMainMenus;
struct TLocationSettings;

// The "连线(&C)" menu and the link's tool bar: the commands of the board link bound to the
// link control, their enabling, the description caption and the scheme list.
class TLinkActions : public QObject {
    Q_OBJECT

public:
    TLinkActions(QMainWindow& window, TMainMenus& mainActions, TLinkControl& control,
                 ILinkScreen& screen, QString linkConnection);

    QMenu* ConnectMenu;    // "连线(&C)"
    QMenu* dxbsiConnectTo; // "连接"
    QAction* actConnectRedFirst;
    QAction* actConnectBlackFirst;
    QAction* actDisconnect;
    QAction* actAutoMode;
    QAction* actManualMode;
    QAction* dxbbtnAutoRefresh;
    QAction* actSyncBoard;
    std::array<QAction*, 4> dxbtnScanFrequen;
    std::array<QAction*, 4> dxbbtnMoveDelay;
    std::array<QAction*, 3> dxbtnMoveType;
    QMenu* dxbsiSelectConfig; // "方案选择", holding the scheme list
    QAction* actConnectManage;
    QAction* dxBarAutoButton;
    QLabel* dxbbtnConnDesc;

    // Presses the saved buttons (their handlers run) and loads the scheme list with the saved
    // scheme; autoArena is the "YtAuto" setting.
    void Restore(const TLocationSettings& location, bool autoArena);
    // The choices and the scheme name into the location rows.
    void Save(TLocationSettings& location) const;
    // Rebuilds the scheme list from "connect.bin" and selects name.
    void LoadConfigList(const QString& name);

Q_SIGNALS:
    // "自动打擂" pressed or released: the "YtAuto" setting follows.
    void AutoArenaChanged(bool on);

private:
    QAction* Make(const char* name, const QString& caption, bool checkable = false);
    QActionGroup* Group(const QList<QAction*>& actions);
    void BuildMenu(QMainWindow& window);
    void BuildToolbar(TMainMenus& mainActions);
    void Bind();
    void ShowCommands();
    void ShowSchemes();
    void actConnectManageExecute();
    void ShowError(const QString& message);

    QMainWindow& FWindow;
    TMainMenus& FMainActions;
    TLinkControl& FControl;
    ILinkScreen& FScreen;
    QString FLinkConnection;
    QActionGroup* FSchemeGroup = nullptr;
};
