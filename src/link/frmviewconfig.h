#pragma once

#include "link/scheme_manager.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;
class TMiniBoard;

// "连接方案管理": the stored schemes, adding, editing and deleting them, and the connection
// test shown on the mini board. A thin view over TSchemeManager.
class TfrmViewConfig : public QDialog {
    Q_OBJECT

public:
    TfrmViewConfig(const QString& linkConnection, ILinkScreen& screen, const QString& focusName,
                   QWidget* parent = nullptr);

    // Shows the manager modally with the scheme of that name focused.
    static void Execute(QWidget* parent, const QString& linkConnection, ILinkScreen& screen,
                        const QString& focusName);

    TSchemeManager& Manager() { return FManager; }
    QTreeWidget* cxtlConfig;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QPushButton* btnEdit;
    QPushButton* btnQuit;
    QPushButton* btnConnect;
    QPushButton* btnDisconnect;
    TMiniBoard* MiniBoard;

    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnConnectClick();

private:
    void FillList();
    void ShowFocused();
    void ShowTesting(bool testing);
    void ShowError(const QString& message);

    TSchemeManager FManager;
    QString FLinkConnection;
    ILinkScreen& FScreen;
};
