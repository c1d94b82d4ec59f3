#include "records/record_files.h"

#include "config/dmmain.h"
#include "config/message_captions.h"
#include "game/game_line.h"
#include "game/gamecontroller.h"
#include "game/main_menus.h"
#include "records/archive_name.h"
#include "records/autosave.h"
#include "records/clipboard_text.h"
#include "records/frmgamelist.h"
#include "records/gamerecord_view.h"
#include "records/pgn_index.h"
#include "records/pgn_writer.h"
#include "records/record_actions.h"
#include "records/record_loader.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QToolBar>

namespace {

const char* const kOpenFilter = QT_TRANSLATE_NOOP(
    "TRecordFiles",
    "所有支持的棋谱文件(*.pgn *.mxq *.xqf);;标准棋谱文件(*.pgn);;弈天棋谱文件(*.mxq);;XQF棋谱文件(*.xqf)");
constexpr int kSavedMessageMs = 10000;

const char* const kSaveFilter = QT_TRANSLATE_NOOP("TRecordFiles", "标准棋谱文件(*.pgn)");

// The one local record file of a drag, when it is a record the open command reads.
QString DroppedRecord(const QMimeData* data) {
    if (data == nullptr || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    const QString path = data->urls().first().toLocalFile();
    return RecordKindOf(path) == TRecordKind::None ? QString() : path;
}

} // namespace

void TRecordFiles::TAutoSaveRecord::MoveAppended(const TccPosition& position, const TMoveTree&,
                                                 const THistoryMove&) {
    FOwner.GameChanged();
    if (FOwner.FShown)
        FOwner.AutoSaved(FOwner.FAutoSave->Append(position));
}

void TRecordFiles::TAutoSaveRecord::GameRewritten(const TccPosition& position,
                                                  const TMoveTree& tree) {
    FOwner.GameChanged();
    // The start-up game must not overwrite the saved game before it has been read back.
    if (FOwner.FShown)
        FOwner.AutoSaved(FOwner.FAutoSave->Rewrite(MainLineOf(position, tree), tree));
}

void TRecordFiles::TAutoSaveRecord::GameReplacing(const TccPosition&) {
    // Whatever replaces the game has no file of its own until it is opened or saved.
    FOwner.ForgetFileName();
    // The game in the auto-save file is kept in the log folder before the next one is written
    // over it; the game taken back from that file at start-up is the same game.
    if (FOwner.FShown && !FOwner.FRestoring)
        FOwner.AutoSaved(FOwner.FAutoSave->Archive());
}

TRecordFiles::TRecordFiles(QMainWindow& window, TMainMenus& mainActions, TRecordActions& records,
                           TGameController& game, TdmMain& dataModule)
    : QObject(&window), FWindow(window), FGame(game),
      FAutoSave(std::make_unique<TAutoSave>(TAutoSave::DefaultPath(dataModule.DataFolder()))),
      FDataModule(dataModule), FPlainTitle(window.windowTitle()) {
    actFileOpen = Make("actFileOpen", tr("打开(&O)..."), tr("打开文件"));
    actFileSave = Make("actFileSave", tr("保存(&S)"), tr("保存文件"));
    actFileSaveAs = Make("actFileSaveAs", tr("另存为(&A)..."), tr("另存文件"));
    actCopyGameList = Make("actCopyGameList", tr("复制棋谱"), tr("复制棋谱"));
    actPasteGameList = Make("actPasteGameList", tr("粘贴棋谱"), tr("粘贴棋谱"));
    actPrevGame = Make("actPrevGame", tr("上一局"), tr("打开文件中的上一局"));
    actNextGame = Make("actNextGame", tr("下一局"), tr("打开文件中的下一局"));
    RecentMenu = new QMenu(tr("最近打开的棋谱(&R)"), &window);
    RecentMenu->setObjectName(QStringLiteral("mnuRecentRecords"));
    records.View().SetNext(&FAutoSaveRecord);
    BuildMenus(mainActions, records);
    Bind();
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // The paste commands follow the clipboard from the start, not only from its first change.
    FGame.SetClipboardHasText(!QApplication::clipboard()->text().isEmpty());
    ShowRecentRecords();
    ShowCommands();
}

TRecordFiles::~TRecordFiles() = default;

QAction* TRecordFiles::Make(const char* name, const QString& caption, const QString& hint) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    FWindow.addAction(action);
    return action;
}

void TRecordFiles::BuildMenus(TMainMenus& a, TRecordActions& records) {
    // Open and save follow "new" in the file menu and the common tool bar.
    const auto afterNew = [&a](QWidget& bar) {
        const QList<QAction*> actions = bar.actions();
        return actions.value(actions.indexOf(a.actFileNew) + 1);
    };
    a.FileMenu->insertActions(afterNew(*a.FileMenu), {actFileOpen, actFileSave, actFileSaveAs});
    a.FileMenu->insertMenu(afterNew(*a.FileMenu), RecentMenu);
    a.NormalToolbar->insertActions(afterNew(*a.NormalToolbar), {actFileOpen, actFileSave});
    a.FileMenu->insertActions(records.actEditQipuInfo, {actPrevGame, actNextGame});
    a.GameMenu->addActions({actCopyGameList, actPasteGameList});
    records.PgnToolbar()->addActions({actCopyGameList, actPasteGameList});
}

void TRecordFiles::Bind() {
    connect(actFileOpen, &QAction::triggered, this, &TRecordFiles::actFileOpenExecute);
    connect(actFileSave, &QAction::triggered, this, &TRecordFiles::actFileSaveExecute);
    connect(actFileSaveAs, &QAction::triggered, this, &TRecordFiles::actFileSaveAsExecute);
    connect(actCopyGameList, &QAction::triggered, this, &TRecordFiles::actCopyGameListExecute);
    connect(actPasteGameList, &QAction::triggered, this, &TRecordFiles::actPasteGameListExecute);
    connect(actPrevGame, &QAction::triggered, this, [this] { StepGame(-1); });
    connect(actNextGame, &QAction::triggered, this, [this] { StepGame(1); });
    connect(&FGame, &TGameController::CommandsChanged, this, &TRecordFiles::ShowCommands);
}

void TRecordFiles::ShowCommands() {
    const TGameCommands c = FGame.Commands();
    actFileOpen->setEnabled(c.FileOpen);
    RecentMenu->setEnabled(c.FileOpen && !FDataModule.RecordPlaces().Recent.isEmpty());
    actPasteGameList->setEnabled(c.PasteGameList);
    const int games = FFileGames ? int(FFileGames->Games.size()) : 0;
    actPrevGame->setEnabled(c.FileOpen && FGameNumber > 0 && FGameNumber < games);
    actNextGame->setEnabled(c.FileOpen && FGameNumber >= 0 && FGameNumber + 1 < games);
}

void TRecordFiles::FormShow(const QStringList& arguments) {
    FShown = true;
    if (arguments.size() >= 2 && QFileInfo(arguments[1]).isFile() &&
        RecordKindOf(arguments[1]) != TRecordKind::None && LoadRecord(arguments[1], true))
        return;
    TccPosition restored;
    TMoveTree tree;
    if (FAutoSave->Restore(restored, &tree)) {
        const QScopedValueRollback restoring(FRestoring, true);
        FGame.LoadGame(restored, std::move(tree), true);
    } else if (!FAutoSave->LastError().isEmpty()) {
        AutoSaved(false);
    }
}

void TRecordFiles::ArchiveAutoSave() {
    AutoSaved(FAutoSave->Archive());
}

void TRecordFiles::ForgetFileName() {
    FFileGames.reset();
    FGameNumber = -1;
    HoldRecord(QString(), QString());
    ShowCommands();
}

bool TRecordFiles::OpenRecord(const QString& path) {
    return QFileInfo(path).isFile() && LoadRecord(path, false);
}

void TRecordFiles::OpenHandedRecord(const QString& path) {
    if (!actFileOpen->isEnabled())
        ShowError(tr("现在不能打开棋谱(%1)。").arg(QDir::toNativeSeparators(path)));
    else if (!QFileInfo(path).isFile())
        ShowError(tr("棋谱文件(%1)不存在。").arg(QDir::toNativeSeparators(path)));
    else
        LoadRecord(path, false);
}

bool TRecordFiles::LoadRecord(const QString& path, bool keepEngine) {
    if (RecordKindOf(path) == TRecordKind::Pgn) {
        // A file of several games offers its list; a file of one game opens as it always did.
        auto index = std::make_shared<TPgnIndex>();
        if (IndexPgnFile(path, *index).isEmpty() && index->Games.size() > 1) {
            const std::optional<int> game = TfrmGameList::Choose(*index, path, &FWindow);
            return game && LoadGameOfFile(index, *game, keepEngine);
        }
    }
    TccPosition record;
    TMoveTree tree;
    const TRecordLoad load = LoadRecordFile(path, record, &tree);
    if (!load.Ok) {
        if (!load.Error.isEmpty())
            ShowError(load.Error);
        return false;
    }
    // Archives the game that was in the auto-save file.
    FGame.LoadGame(record, std::move(tree), keepEngine);
    // A later save of an MXQ record asks for a name: it is always written as PGN.
    HoldRecord(path, RecordKindOf(path) == TRecordKind::Pgn ? path : QString());
    RecordUsed(path);
    // The game opens as far as it was read; the file stays as it is.
    if (load.CutPly > 0)
        ShowError(CutMessage(load, path));
    return true;
}

bool TRecordFiles::LoadGameOfFile(std::shared_ptr<const TPgnIndex> index, int game,
                                  bool keepEngine) {
    TccPosition record;
    TMoveTree tree;
    const TRecordLoad load = LoadPgnGame(*index, game, record, &tree);
    if (!load.Ok) {
        if (!load.Error.isEmpty())
            ShowError(load.Error);
        return false;
    }
    FGame.LoadGame(record, std::move(tree), keepEngine);
    // Saving one game over the file would lose the others: "保存(&S)" asks for a name.
    HoldRecord(index->Path, QString());
    FFileGames = index;
    FGameNumber = game;
    RecordUsed(index->Path);
    ShowCommands();
    if (load.CutPly > 0)
        ShowError(CutMessage(load, index->Path));
    return true;
}

void TRecordFiles::StepGame(int step) {
    if (FFileGames && actFileOpen->isEnabled()) {
        const int game = FGameNumber + step;
        if (game >= 0 && game < int(FFileGames->Games.size()))
            LoadGameOfFile(FFileGames, game, false);
    }
}

bool TRecordFiles::SaveRecord(const QString& path) {
    // The whole tree, whichever line is shown.
    const QString error =
        SavePgnFile(MainLineOf(FGame.Position(), FGame.Tree()), FGame.Tree(), path);
    if (!error.isEmpty()) {
        ShowError(error);
        return false;
    }
    HoldRecord(path, path);
    RecordUsed(path);
    FWindow.statusBar()->showMessage(
        tr("棋谱已保存到%1").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
        kSavedMessageMs);
    return true;
}

void TRecordFiles::HoldRecord(const QString& recordPath, const QString& saveFileName) {
    FRecordPath = recordPath;
    FSaveFileName = saveFileName;
    FModified = false;
    ShowTitle();
}

void TRecordFiles::GameChanged() {
    if (FModified)
        return;
    FModified = true;
    ShowTitle();
}

void TRecordFiles::ShowTitle() {
    // "[*]" is where the window shows its mark while modified.
    FWindow.setWindowTitle(FRecordPath.isEmpty()
                               ? FPlainTitle
                               : QFileInfo(FRecordPath).fileName() + QStringLiteral("[*]"));
    FWindow.setWindowModified(FModified && !FRecordPath.isEmpty());
}

void TRecordFiles::RecordUsed(const QString& path) {
    const QFileInfo file(path);
    TRecordPlaces places = FDataModule.RecordPlaces();
    places.Used(file.absoluteFilePath(), file.absolutePath());
    // A settings file that cannot be written was reported at start-up; the list still works.
    FDataModule.SetRecordPlaces(places);
    ShowRecentRecords();
}

void TRecordFiles::ShowRecentRecords() {
    RecentMenu->clear();
    const QStringList& recent = FDataModule.RecordPlaces().Recent;
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        QAction* action = RecentMenu->addAction(
            QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(QFileInfo(path).fileName()));
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
        connect(action, &QAction::triggered, this, [this, path] { OpenHandedRecord(path); });
    }
    RecentMenu->setEnabled(actFileOpen->isEnabled() && !recent.isEmpty());
}

QString TRecordFiles::StartFolder() const {
    const QString& last = FDataModule.RecordPlaces().LastFolder;
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : FDataModule.DataFolder();
}

void TRecordFiles::actFileOpenExecute() {
    const QString path =
        QFileDialog::getOpenFileName(&FWindow, tr("打开棋谱文件"), StartFolder(), tr(kOpenFilter));
    if (!path.isEmpty())
        OpenRecord(path);
}

void TRecordFiles::actFileSaveExecute() {
    if (FSaveFileName.isEmpty())
        actFileSaveAsExecute();
    else
        SaveRecord(FSaveFileName);
}

void TRecordFiles::actFileSaveAsExecute() {
    // The record's own name, else one made from the players and the date.
    const TccPosition& game = FGame.Position();
    const QString proposed =
        !FSaveFileName.isEmpty()
            ? FSaveFileName
            : QDir(StartFolder())
                  .filePath(ProposedRecordName(game.m_Red, game.m_Black, game.m_Date,
                                               QDate::currentDate()) +
                            QStringLiteral(".pgn"));
    QFileDialog dialog(&FWindow, tr("另存棋谱为"), proposed, tr(kSaveFilter));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pgn"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SaveRecord(dialog.selectedFiles().first());
}

void TRecordFiles::actCopyGameListExecute() {
    QApplication::clipboard()->setText(GameListClipText(FGame.Position()));
}

void TRecordFiles::actPasteGameListExecute() {
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    TccPosition pasted;
    const TRecordLoad load = LoadGameListText(text, pasted);
    if (!load.Ok) {
        ShowError(load.Error);
        return;
    }
    FGame.LoadGame(pasted);
}

void TRecordFiles::AutoSaved(bool ok) {
    if (ok == !FAutoSaveFailing)
        return;
    FAutoSaveFailing = !ok;
    // One box per run of failures: a broken disk must not raise a box at every move. The status
    // bar says it for as long as it lasts.
    if (ok) {
        FWindow.statusBar()->clearMessage();
        return;
    }
    FWindow.statusBar()->showMessage(tr("棋局没有自动保存: %1").arg(FAutoSave->LastError()));
    ShowError(FAutoSave->LastError());
}

void TRecordFiles::ShowError(const QString& message) {
    QMessageBox::warning(&FWindow, MessageCaption(), message);
}

bool TRecordFiles::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &FWindow && event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        if (actFileOpen->isEnabled() && !DroppedRecord(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        return true;
    }
    if (watched == &FWindow && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedRecord(drop->mimeData());
        if (actFileOpen->isEnabled() && !path.isEmpty()) {
            drop->acceptProposedAction();
            // Opening may show a message box: not inside the drag and drop loop.
            QMetaObject::invokeMethod(
                this, [this, path] { OpenRecord(path); }, Qt::QueuedConnection);
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}
