#pragma once

#include "link/conn_config.h"
#include "link/conn_table.h"
#include "link/fingerprint.h"
#include "link/link_screen.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>

// The logic of the scheme manager: the stored schemes as listed rows, the focused one, adding,
// editing and deleting, and the live connection test that reads the tested scheme's window ten
// times a second. Headless; the dialog draws it and forwards the user's intents.
class TSchemeManager : public QObject {
    Q_OBJECT

public:
    using TCodes = TLinkCodes;

    TSchemeManager(const QString& connectionName, ILinkScreen& screen, QObject* parent = nullptr);
    ~TSchemeManager() override;

    // Reads every stored scheme in the table's order and focuses the first; false with the
    // database's message in LastError when the table cannot be read.
    bool Load();
    const QList<TConnConfig>& Rows() const { return FRows; }
    int Focused() const { return FFocused; }
    // Focuses a row (-1 none); a running test ends.
    void SetFocused(int row);
    // Focuses the row of that name, when there is one.
    void FocusName(const QString& name);

    // The record a new scheme starts from: the focused one without its name, or, with no row
    // focused, a record whose only set value is a usable sampling radius.
    TConnConfig NewRecord() const;
    // A scheme the editor has stored: appended and focused.
    void Added(const TConnConfig& config);
    // The focused scheme as the editor has stored it.
    void Edited(const TConnConfig& config);
    // "确定要删除连接方案 <%s> 吗?" for the focused row.
    QString DeleteQuestion() const;
    // Deletes the focused row from the table and the list; false with LastError on failure.
    bool DeleteFocused();

    // Starts the connection test of the focused scheme; false with the message for the user in
    // LastError when its window is not found.
    bool StartTest();
    bool Testing() const { return FTimer.isActive() || FSampling; }
    // Ends the test and empties what was read.
    void EndTest();
    // The test timer's handler (public for tests).
    void TimerTimer();
    const QTimer& Timer() const { return FTimer; }

    const QString& LastError() const { return FLastError; }

Q_SIGNALS:
    // What the test read, as it was read; all zeros when the test ends.
    void CodesRead(const TCodes& codes);
    void TestingChanged(bool testing);

private:
    TConnTable FTable;
    ILinkScreen& FScreen;
    QList<TConnConfig> FRows;
    int FFocused = -1;
    TConnConfig FTested;
    TLinkWindow FBoardWindow = 0;
    QTimer FTimer;
    bool FSampling = false;
    QString FLastError;
};
