#pragma once

#include "game/game_hooks.h"

#include <QObject>
#include <QString>
#include <memory>

class QAction;
class QMainWindow;
class QMenu;
class TdmMain;
class TAutoSave;
class TGameController;
struct TMainMenus;
class TRecordActions;
struct TPgnIndex;

// The record files of the main window: open, save and save as, the records opened last, copying
// and pasting the game list, the auto-save file that follows every move, the record named on
// the command line and records dropped onto the window.
class TRecordFiles : public QObject {
    Q_OBJECT

public:
    TRecordFiles(QMainWindow& window, TMainMenus& mainActions, TRecordActions& records,
                 TGameController& game, TdmMain& dataModule);
    ~TRecordFiles() override;

    QAction* actFileOpen;
    QAction* actFileSave;
    QAction* actFileSaveAs;
    QAction* actCopyGameList;
    QAction* actPasteGameList;
    // "上一局", "下一局": the neighbouring games of a multi-game file.
    QAction* actPrevGame;
    QAction* actNextGame;
    // "最近打开的棋谱": the records opened or saved last, newest first.
    QMenu* RecentMenu;

    // First showing: the record named by the first argument after the program, when there is
    // one that reads; otherwise the auto-saved game.
    void FormShow(const QStringList& arguments);
    // Opens a .pgn or .mxq record as the open command does; false when nothing was opened. A
    // game cut at a move that could not be read or played opens with a message that says so.
    bool OpenRecord(const QString& path);
    // A record named outside the open dialog (by a second start of the program, in the recent
    // list): opened when the open command is available and the file is there, otherwise the
    // user is told why not.
    void OpenHandedRecord(const QString& path);
    // Writes the game to the file and holds its name for "保存(&S)"; false after a failure,
    // which has been shown.
    bool SaveRecord(const QString& path);
    // The name "保存(&S)" writes to without asking; empty after a new game or an MXQ record.
    const QString& SaveFileName() const { return FSaveFileName; }
    const TAutoSave& AutoSave() const { return *FAutoSave; }
    // The game was replaced by one that has no file: "保存(&S)" asks for a name again.
    void ForgetFileName();
    // Moves the running game record aside (when it holds anything) and starts it empty.
    void ArchiveAutoSave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Passes the controller's notifications to the auto-save file.
    class TAutoSaveRecord : public IGameRecord {
    public:
        TAutoSaveRecord(TRecordFiles& owner) : FOwner(owner) {}
        void MoveAppended(const TccPosition& position, const TMoveTree& tree,
                          const THistoryMove& move) override;
        void GameRewritten(const TccPosition& position, const TMoveTree& tree) override;
        void GameReplacing(const TccPosition& previous) override;

    private:
        TRecordFiles& FOwner;
    };

    QAction* Make(const char* name, const QString& caption, const QString& hint);
    void BuildMenus(TMainMenus& mainActions, TRecordActions& records);
    void Bind();
    void ShowCommands();
    bool LoadRecord(const QString& path, bool keepEngine);
    // Game `game` (from 0) of an indexed multi-game file.
    bool LoadGameOfFile(std::shared_ptr<const TPgnIndex> index, int game, bool keepEngine);
    void StepGame(int step);
    // The record now in the window and the name "保存(&S)" writes to; the game is unchanged.
    void HoldRecord(const QString& recordPath, const QString& saveFileName);
    void GameChanged();
    void ShowTitle();
    // A record was opened or saved there: first in the recent list, its folder the next start.
    void RecordUsed(const QString& path);
    void ShowRecentRecords();
    QString StartFolder() const;
    void actFileOpenExecute();
    void actFileSaveExecute();
    void actFileSaveAsExecute();
    void actCopyGameListExecute();
    void actPasteGameListExecute();
    void AutoSaved(bool ok);
    void ShowError(const QString& message);

    QMainWindow& FWindow;
    TGameController& FGame;
    std::unique_ptr<TAutoSave> FAutoSave;
    TAutoSaveRecord FAutoSaveRecord{*this};
    TdmMain& FDataModule;
    QString FSaveFileName;
    // The multi-game file the game came from, and its number there.
    std::shared_ptr<const TPgnIndex> FFileGames;
    int FGameNumber = -1;
    QString FRecordPath;     // the record opened or saved, for the title; empty for a new game
    QString FPlainTitle;     // the window's title without a record
    bool FModified = false;  // the game changed since the record was opened or saved
    bool FRestoring = false; // the auto-saved game is being taken back at start-up
    bool FAutoSaveFailing = false;
    bool FShown = false; // the auto-save file is written only after FormShow read it
};
