#include "window/frmmain.h"

#include "analysis/debug_dock.h"
#include "analysis/eval_graph_dock.h"
#include "analysis/thinking_dock.h"
#include "book/book_dock.h"
#include "config/dmmain.h"
#include "config/interface_language.h"
#include "config/message_captions.h"
#include "config/tessaly_error.h"
#include "engine/frmenginelevel.h"
#include "game/about_text.h"
#include "game/engine_starter.h"
#include "game/move_hints.h"
#include "link/connector.h"
#include "link/link_actions.h"
#include "link/link_control.h"
#include "link/link_devices.h"
#include "match/match_dialog.h"
#include "analysis/frmanalysegame.h"
#include "game/game_line.h"
#include "records/record_actions.h"
#include "records/record_files.h"
#include "widgets/ccbackground.h"
#include "widgets/ccboard.h"
#include "widgets/ccclockpanel.h"
#include "widgets/ccresource.h"
#include "widgets/cctimeboard.h"
#include "widgets/window_geometry.h"
#include "widgets/window_placement.h"
#include "window/boardclickfilter.h"
#include "window/engine_options_menu.h"
#include "window/game_end_menu.h"
#include "window/help_window.h"
#include "window/language_menu.h"
#include "window/main_actions.h"
#include "window/main_shortcuts.h"
#include "window/thinkstate_icons.h"
#include "window/toolbar_icons.h"
#include "window/window_layout.h"
#include "window/window_look.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

namespace {} // namespace

TfrmMain::TfrmMain(TdmMain& dmMain, TccResource& resource, QWidget* parent)
    : QMainWindow(parent), FDataModule(dmMain), FResource(resource) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tessaly"));
    // The designed size is that of the client area (what the location rows keep); the frame
    // is the window manager's.
    const TLocationSettings designed;
    resize(designed.MainWidth, designed.MainHeight);

    FGame = std::make_unique<TGameController>(FEngine.Driver(), FDataModule.Level(), FTicks);
    FStarter = new TEngineStarter(FEngine, FDataModule, *FGame, this);
    FActions = new TMainActions(this);
    FLayout = new TWindowLayout(*this);

    FBackground = new TccBackGround(this);
    FBackground->setObjectName(QStringLiteral("ccBackGround"));
    FBackground->SetChessResource(&FResource);
    FBoard = new TccBoard(FBackground);
    FBoard->setObjectName(QStringLiteral("ccBoard"));
    FBoard->SetChessResource(&FResource);
    FBoard->SetPopupMenu(FActions->BoardPopup);
    // The saved size from the start: the layout may be worked out before the view is restored,
    // and a window grown for a larger board stays grown.
    FBoard->SetBoardSize(static_cast<TBoardSize>(FDataModule.Location().BoardSize));
    FBackground->SetBoard(FBoard); // the board scales with the window
    setCentralWidget(FBackground);

    FClockPanel = new TccClockPanel(this);
    FClockPanel->setObjectName(QStringLiteral("dpTimer"));
    FClockPanel->TimeBoard()->SetRedName(tr("红方"));
    FClockPanel->TimeBoard()->SetBlackName(tr("黑方"));

    FStateLabel = new QLabel(this);
    FStatusLabel = new QLabel(this);
    FStatusLabel->setObjectName(QStringLiteral("StatusPanel1"));
    FLevelLabel = new QLabel(this);
    FLevelLabel->setObjectName(QStringLiteral("StatusPanel2"));
    statusBar()->addWidget(FStateLabel);
    statusBar()->addWidget(FStatusLabel, 1);
    statusBar()->addPermanentWidget(FLevelLabel);

    new TDebugDock(*this, FEngine, *FGame); // before BindGame: it logs each chunk first
    BindGame();
    BindActions();
    FRecords = new TRecordActions(*this, *FActions, *FGame, FResource, *FBoard);
    FRecords->AddToBoardMenu(*FBoard->PopupMenu());
    FFiles = new TRecordFiles(*this, *FActions, *FRecords, *FGame, FDataModule);
    CreateLink(); // its items lead the link's tool bar, the book's follow
    FBookDock = new TBookDock(*this, *FGame, FDataModule, FBoard);
    new TThinkingDock(*this, *FGame, FEngine, FResource);
    new TEngineOptionsMenu(*this, FActions->actEngineLevel, FEngine, *FStarter, FDataModule);
    new TEvalGraphDock(*this, *FGame);
    new TLanguageMenu(*this, *FActions->ViewMenu, FDataModule);
}

TfrmMain::~TfrmMain() {
    delete FBookDock; // it unplugs its panel from the game, which goes before the children
    FGame->SetLink(nullptr);
    FLinkControl.reset(); // before the link, whose going would still reach it
    DetachEngine();       // already done at close, unless the window was never closed
    FEngine.Shutdown();   // ends the engine process
}

void TfrmMain::DetachEngine() {
    // No engine output may reach the window while it goes down.
    disconnect(&FEngine, nullptr, this, nullptr);
    disconnect(&FEngine, nullptr, FGame.get(), nullptr);
    disconnect(&FEngine, nullptr, FStarter, nullptr);
}

void TfrmMain::FormCreate() {
    InstallClickFilter();                                     // unless "AllowMoveGear"
    FBookDock->OpenBooks();                                   // the three books
    StartEngine();                                            // answers later, "uciok"
    ShowLevel();                                              // status bar panel 2
    RestoreLayout();                                          // bars and panels
    RestoreView();                                            // saved view settings
    InstallShortcuts(*this, *FBoard);                         // once every command exists
    FGame->NewGameFromFen(TGameController::StartFen(), true); // keeps the engine
    ApplyEngineSwitches();                                    // ponder and own book
    FLinkActions->Restore(FDataModule.Location(), FDataModule.Engine().YtAuto); // the link
}

void TfrmMain::CreateLink() {
    FLinkDevices = MakeLinkDevices();
    ILinkScreen& screen = FLinkDevices->Screen();
    FConnector = std::make_unique<TConnector>(screen, FLinkDevices->Input(), FTicks);
    FLinkControl = std::make_unique<TLinkControl>(*FConnector, screen, *FGame);
    FGame->SetLink(FLinkControl.get());
    FLinkActions =
        new TLinkActions(*this, *FActions, *FLinkControl, screen, FDataModule.LinkConnectionName());
    connect(FLinkActions, &TLinkActions::AutoArenaChanged, this,
            [this](bool on) { FDataModule.Engine().YtAuto = on; });
    connect(FLinkControl.get(), &TLinkControl::GameTakenOver, FFiles,
            &TRecordFiles::ForgetFileName);
    connect(FLinkControl.get(), &TLinkControl::ArchiveWanted, FFiles,
            &TRecordFiles::ArchiveAutoSave);
}

void TfrmMain::InstallClickFilter() {
    if (!FDataModule.Engine().AllowMoveGear)
        FBoard->installEventFilter(new TBoardClickFilter(FBoard, this));
}

void TfrmMain::StartEngine() {
    FEngine.SetLogEnabled(FDataModule.Engine().DebugLog);
    FStarter->StartConfigured();
}

void TfrmMain::ApplyEngineSwitches() {
    const TLocationSettings& location = FDataModule.Location();
    FActions->actPonder->setChecked(location.Ponder);
    FActions->actOwnBook->setChecked(location.OwnBook);
    FGame->SetPonder(location.Ponder);
    FGame->SetOwnBook(location.OwnBook);
}

void TfrmMain::FormShow(const QStringList& arguments) {
    FFiles->FormShow(arguments);
}

void TfrmMain::BindGame() {
    TGameController* game = FGame.get();
    connect(&FEngine, &CEngine::EngineOutput, game, &TGameController::MyEngineOutput);
    connect(&FEngine, &CEngine::EngineTerminated, this, &TfrmMain::EngineTerminated);
    connect(&FEngine, &CEngine::EngineError, this, &TfrmMain::ShowError);
    connect(FStarter, &TEngineStarter::Failed, this, &TfrmMain::EngineStartFailed);
    connect(FStarter, &TEngineStarter::Warning, this, &TfrmMain::ShowError);
    connect(game, &TGameController::DebugRecord, this,
            [this](const QString& text) { FEngine.WriteLog(text, CEngine::TLogKind::Debug); });
    connect(game, &TGameController::BoardChanged, this, &TfrmMain::ShowBoard);
    connect(game, &TGameController::SelectionChanged, this,
            [this](int square) { FBoard->SetMarks(square, 0); });
    connect(game, &TGameController::StatusTextChanged, FStatusLabel, &QLabel::setText);
    connect(game, &TGameController::CommandsChanged, this, &TfrmMain::ShowCommands);
    connect(game, &TGameController::ClocksChanged, this, &TfrmMain::ShowClocks);
    connect(game, &TGameController::ErrorRaised, this, &TfrmMain::ShowError);
    connect(game, &TGameController::MoveSound, this, [this](int kind) {
        if (FActions->actPlaySound->isChecked())
            FResource.PlayWave(kind);
    });
    // Told after the paint that wanted the pictures, not inside it.
    connect(&FResource, &TccResource::PicturesFailed, this, &TfrmMain::ShowError,
            Qt::QueuedConnection);
    connect(FBoard, &TccBoard::SelectSquare, this, &TfrmMain::ccBoardSelectSquare);
    connect(FClockPanel, &TccClockPanel::LeftTimeAdjusted, game, &TGameController::AdjustLeftTime);
    const auto readClipboard = [this] {
        FGame->SetClipboardHasText(!QApplication::clipboard()->text().isEmpty());
    };
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, readClipboard);
    readClipboard(); // text put there before the program started counts too
}

void TfrmMain::BindActions() {
    TMainActions& a = *FActions;
    TGameController* game = FGame.get();
    connect(a.actFileNew, &QAction::triggered, game, &TGameController::actFileNewExecute);
    connect(a.actFileExit, &QAction::triggered, this, &QWidget::close);
    connect(a.actAiRed, &QAction::triggered, game, &TGameController::actAiRedExecute);
    connect(a.actAiBlack, &QAction::triggered, game, &TGameController::actAiBlackExecute);
    connect(a.actAnalyzeMode, &QAction::triggered, game, &TGameController::actAnalyzeModeExecute);
    connect(a.actAiStop, &QAction::triggered, game, &TGameController::actAiStopExecute);
    connect(a.actRollback, &QAction::triggered, game, &TGameController::actRollbackExecute);
    BindGameEnd(a, *game, FDataModule.Location(), this);
    connect(a.actDemo, &QAction::triggered, this, &TfrmMain::actDemoExecute);
    connect(a.actCopyPosition, &QAction::triggered, this, [this] {
        QApplication::clipboard()->setText(QString::fromStdString(FGame->Position().GetFen()));
    });
    connect(a.actEngineLevel, &QAction::triggered, this, &TfrmMain::actEngineLevelExecute);
    connect(a.actPonder, &QAction::toggled, game, &TGameController::SetPonder);
    connect(a.actOwnBook, &QAction::toggled, game, &TGameController::SetOwnBook);
    connect(a.actChooseEngine, &QAction::triggered, this, &TfrmMain::actChooseEngineExecute);
    connect(a.actRestartEngine, &QAction::triggered, this, &TfrmMain::actRestartEngineExecute);
    connect(a.actAnalyseGame, &QAction::triggered, this, &TfrmMain::actAnalyseGameExecute);
    connect(a.actEngineMatch, &QAction::triggered, this, [this] {
        auto* dialog = new TMatchDialog(FDataModule.EngineProgram(),
                                        FDataModule.Engine().EngineProtocol,
                                        FDataModule.DataFolder(), FDataModule.ProgramFolder(), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    });
    connect(a.actLargeBoard, &QAction::triggered, this, [this] { ChooseBoardSize(2); });
    connect(a.actMediumBoard, &QAction::triggered, this, [this] { ChooseBoardSize(1); });
    connect(a.actSmallBoard, &QAction::triggered, this, [this] { ChooseBoardSize(0); });
    for (int i = 0; i < 4; ++i)
        connect(a.actViewBg[i], &QAction::triggered, this, [this, i] { SetBackground(i); });
    BindViewActions();
    connect(a.actHelpHelp, &QAction::triggered, this, &TfrmMain::actHelpHelpExecute);
    // F1 also from the floating panels, which are windows of their own.
    a.actHelpHelp->setShortcutContext(Qt::ApplicationShortcut);
    connect(a.actHelpAbout, &QAction::triggered, this,
            [this] { QMessageBox::about(this, tr("关于 Tessaly"), AboutText()); });
}

void TfrmMain::BindViewActions() {
    TMainActions& a = *FActions;
    for (int i = 0; i < 3; ++i)
        connect(a.actViewStyle[i], &QAction::triggered, this, [this, i] { SetLook(i); });
    connect(a.actReverseBoard, &QAction::toggled, FBoard, &TccBoard::SetReverse);
    connect(a.actViewTimer, &QAction::toggled, this, [this](bool on) {
        if (FPanelsPlaced)
            FClockPanel->setVisible(on);
    });
    // Until the panel is placed its visibility changes are the window's own doing, not the
    // user's; while the window is minimised the panel is hidden with it.
    connect(FClockPanel, &QDockWidget::visibilityChanged, a.actViewTimer, [this](bool visible) {
        if (FPanelsPlaced && !isMinimized())
            FActions->actViewTimer->setChecked(visible);
    });
    connect(a.actAlwaysOnTop, &QAction::toggled, this, &TfrmMain::SetAlwaysOnTop);
    connect(a.actViewMoveHints, &QAction::toggled, this, &TfrmMain::ShowHints);
    connect(FGame.get(), &TGameController::SelectionChanged, this, &TfrmMain::ShowHints);
}

void TfrmMain::RestoreLayout() {
    GiveToolbarIcons(*this);
    FLayout->Arrange(*FActions->WindowsMenu, *FActions->ToolbarsMenu);
    if (FDataModule.Existed()) {
        if (const std::optional<QByteArray> block =
                FDataModule.RestoreLayout(TdmMain::kBarLayoutId)) {
            if (FLayout->RestoreLayout(*block))
                FRestoredLayout = *block;
        }
    }
}

void TfrmMain::RestoreView() {
    const TLocationSettings& location = FDataModule.Location();
    SetBoardSize(location.BoardSize);
    if (FDataModule.Existed())
        RestoreBounds();
    else
        PlaceFirstStart();
    SetLook(location.WindowStyle);
    SetBackground(location.Background);
    FActions->actReverseBoard->setChecked(location.BoardReversed);
    FActions->actPlaySound->setChecked(location.MoveSound);
    // The panel itself comes up with the window (showEvent).
    FActions->actViewTimer->setChecked(location.ClockPanelVisible);
    FActions->actAlwaysOnTop->setChecked(location.AlwaysOnTop);
    FActions->actViewMoveHints->setChecked(location.MoveHints);
}

void TfrmMain::RestoreBounds() {
    // The toolkit's own block keeps the normal bounds of a maximised window and its screen; the
    // location row, all a first save by an older build left, is the way back without it.
    const std::optional<QByteArray> geometry = FDataModule.RestoreLayout(TdmMain::kDockLayoutId);
    if (geometry && FLayout->RestoreGeometry(*geometry))
        return;
    const TLocationSettings& location = FDataModule.Location();
    if (!location.WindowSaved)
        return; // placed by the window manager, as at a first start
    Place(*this, {location.MainLeft, location.MainTop, location.MainWidth, location.MainHeight});
    if (location.MainState == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmMain::PlaceFirstStart() {
    // Sized from scratch: arranging the panels may have grown the window on the way.
    const TLocationSettings designed;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size(designed.MainWidth, designed.MainHeight);
    setGeometry(screen ? FirstStartPlacement(screen->availableGeometry(), size)
                       : QRect(geometry().topLeft(), size));
    // The thinking grid starts a few lines high: the board is what a new player looks at.
    if (QDockWidget* detail = FLayout->Dock(QStringLiteral("dxdpDetail")))
        resizeDocks({detail},
                    {detail->minimumSizeHint().height() + 2 * detail->fontMetrics().height()},
                    Qt::Vertical);
}

void TfrmMain::SetLook(int look) {
    ApplyWindowLook(static_cast<TWindowLook>(look));
    FActions->actViewStyle[look]->setChecked(true);
}

void TfrmMain::SetAlwaysOnTop(bool on) {
    // Told to the window system directly: changing the widget's flags would make a new window,
    // hidden, and place it anew.
    overrideWindowFlags(on ? windowFlags() | Qt::WindowStaysOnTopHint
                           : windowFlags() & ~Qt::WindowStaysOnTopHint);
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, on);
}

void TfrmMain::ShowHints() {
    const int selected = FGame->SelectedSquare();
    FBoard->SetHints(FActions->actViewMoveHints->isChecked() && selected != 0
                         ? LegalTargets(FGame->Position(), selected)
                         : QList<int>());
}

void TfrmMain::SetBoardSize(int size) {
    // Only the first window's pictures are loaded at start-up; the others come when wanted.
    try {
        FResource.LoadSize(static_cast<TBoardSize>(size));
        FBoard->SetBoardSize(static_cast<TBoardSize>(size));
    } catch (const TessalyError& error) {
        ShowError(error.Message());
    }
    QAction* actions[] = {FActions->actSmallBoard, FActions->actMediumBoard,
                          FActions->actLargeBoard};
    actions[static_cast<int>(FBoard->BoardSize())]->setChecked(true);
}

void TfrmMain::ChooseBoardSize(int size) {
    // A preset is a quick way to a size: the window grows or shrinks by what the board needs,
    // within the screen; a maximised window keeps its size and the board fits into it.
    const QSize before = FBoard->size();
    SetBoardSize(size);
    if (!isMaximized() && !isFullScreen()) {
        QSize wanted = this->size() + (FBoard->sizeHint() - before);
        if (const QScreen* screen = this->screen())
            wanted = wanted.boundedTo(screen->availableGeometry().size());
        resize(wanted);
    }
    FBackground->FitBoard();
}

void TfrmMain::SetBackground(int index) {
    try {
        FResource.LoadBackground(index);
        FBackground->SetImageIndex(index);
    } catch (const TessalyError& error) {
        ShowError(error.Message());
    }
    FActions->actViewBg[FBackground->ImageIndex()]->setChecked(true);
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Floating panels are tool windows of this window. Shown once the window itself is up,
    // the window manager knows whose they are and keeps them above it.
    if (!FPanelsPlaced)
        QTimer::singleShot(0, this, &TfrmMain::PlaceFloatingPanels);
}

void TfrmMain::PlaceFloatingPanels() {
    if (FPanelsPlaced)
        return;
    FPanelsPlaced = true;
    // Once more at the window's real size: before it was shown, the panels' sizes were fitted to
    // a window without its bars and tabs, and some came back smaller than they were saved.
    if (!FRestoredLayout.isEmpty())
        FLayout->RestoreLayout(FRestoredLayout);
    const TLocationSettings& location = FDataModule.Location();
    QHash<QString, QPoint> saved;
    if (FDataModule.Existed()) {
        saved.insert(FClockPanel->objectName(),
                     QPoint(location.ClockPanelLeft, location.ClockPanelTop));
        // The preview's row holds a place only once a layout with the preview was saved.
        if (FLayout->Restored(QStringLiteral("dxdpPreview")))
            saved.insert(QStringLiteral("dxdpPreview"),
                         QPoint(location.LineBoardLeft, location.LineBoardTop));
    }
    FLayout->PlaceFloating(saved);
    FClockPanel->setVisible(FActions->actViewTimer->isChecked());
}

void TfrmMain::SaveLocation() {
    TLocationSettings& location = FDataModule.Location();
    const QRect placement = PlacementOf(*this);
    location.MainLeft = placement.left();
    location.MainTop = placement.top();
    location.MainWidth = placement.width();
    location.MainHeight = placement.height();
    location.MainState = isMaximized() ? 2 : 0;
    location.BoardSize = static_cast<int>(FBoard->BoardSize());
    location.ClockPanelLeft = FClockPanel->geometry().x();
    location.ClockPanelTop = FClockPanel->geometry().y();
    if (const QDockWidget* preview = FLayout->Dock(QStringLiteral("dxdpPreview"))) {
        location.LineBoardLeft = preview->geometry().x();
        location.LineBoardTop = preview->geometry().y();
    }
    location.ClockPanelVisible = FActions->actViewTimer->isChecked();
    for (int look = 0; look < 3; ++look) {
        if (FActions->actViewStyle[look]->isChecked())
            location.WindowStyle = look;
    }
    location.Background = FBackground->ImageIndex();
    location.MoveSound = FActions->actPlaySound->isChecked();
    location.BoardReversed = FActions->actReverseBoard->isChecked();
    location.AlwaysOnTop = FActions->actAlwaysOnTop->isChecked();
    location.MoveHints = FActions->actViewMoveHints->isChecked();
    FLinkActions->Save(location);
    location.Ponder = FGame->Ponder();
    location.OwnBook = FGame->OwnBook();
    // Qt keeps bars and panels in one state: the first layout row holds it, the second the
    // window's bounds.
    if (const std::optional<QString> error =
            FDataModule.Save(FLayout->SaveLayout(), FLayout->SaveGeometry()))
        ShowError(*error);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    FGame->StopTimers();      // the forced-move timer first, then the clock
    FLinkControl->Shutdown(); // no retry, no scan into a window going down
    SaveLocation();           // view settings, layouts and location rows
    DetachEngine();           // no engine output reaches the window any more
    FBookDock->CloseBooks();  // the three books
    event->accept();
}

// --- showing the game ---

void TfrmMain::ShowBoard(int moveFrom, int moveTo) {
    const TccPosition& position = FGame->Position();
    TccBoard::TPieceSquares pieces;
    std::copy(position.m_Pieces.begin(), position.m_Pieces.end(), pieces.begin());
    FBoard->SetPieceSquares(pieces);
    FBoard->SetMarks(moveFrom, moveTo);
    FBoard->SetCurrTurn(position.m_Side);
    const int king = position.m_Pieces[size_t(16 + 16 * position.m_Side)];
    FBoard->SetCheckedSquare(position.IsChecked(position.m_Side) ? king : 0);
    FBoard->SetHints({}); // a new board ends the selection
}

void TfrmMain::ShowCommands() {
    const TGameCommands c = FGame->Commands();
    TMainActions& a = *FActions;
    FBoard->setEnabled(c.Board);
    a.actAiRed->setEnabled(c.AiRed);
    a.actAiBlack->setEnabled(c.AiBlack);
    a.actAnalyzeMode->setEnabled(c.AnalyzeMode);
    a.actAiStop->setEnabled(c.AiStop);
    a.actRollback->setEnabled(c.Rollback);
    a.actDemo->setEnabled(c.Demo);
    a.actPastePosition->setEnabled(c.PastePosition);
    a.actAiRed->setChecked(c.AiRedDown);
    a.actAiBlack->setChecked(c.AiBlackDown);
    a.actAnalyzeMode->setChecked(c.AnalyzeDown);
    a.actDemo->setChecked(c.DemoDown);
    ShowThinkState();
}

void TfrmMain::ShowThinkState() {
    FStateLabel->setPixmap(ThinkStateIcon(FGame->ThinkState()));
    FStateLabel->setToolTip(ThinkStateText(FGame->ThinkState()));
}

void TfrmMain::ShowClocks() {
    const TGameClocks& clocks = FGame->Clocks();
    TccTimeBoard* board = FClockPanel->TimeBoard();
    board->SetDisplayType(clocks.Display());
    board->SetCounter(TClockCounter::RedLeftTime, clocks.Side(0).Remaining);
    board->SetCounter(TClockCounter::RedUsedTime, clocks.Side(0).Used);
    board->SetCounter(TClockCounter::RedMoveTime, clocks.Side(0).ThisMove);
    board->SetCounter(TClockCounter::BlackLeftTime, clocks.Side(1).Remaining);
    board->SetCounter(TClockCounter::BlackUsedTime, clocks.Side(1).Used);
    board->SetCounter(TClockCounter::BlackMoveTime, clocks.Side(1).ThisMove);
}

void TfrmMain::ShowLevel() {
    FLevelLabel->setText(FDataModule.Level().Describe());
}

void TfrmMain::ShowError(const QString& message) {
    QMessageBox::warning(this, MessageCaption(), message);
}

// --- intents ---

void TfrmMain::ccBoardSelectSquare(int, int, int square) {
    const bool offerToBook = QApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    const int selected = FGame->SelectedSquare();
    const int ply = FGame->Position().m_CurIndex;
    FGame->ccBoardSelectSquare(square, offerToBook);
    // A target the selected piece cannot reach changes nothing: the board says so.
    const bool refused = selected != 0 && square != selected && !offerToBook &&
                         FGame->SelectedSquare() == selected &&
                         FGame->Position().m_CurIndex == ply;
    if (refused)
        FBoard->FlashRefusal(square);
}

void TfrmMain::actDemoExecute() {
    const bool starting = !FGame->Demo();
    const QString question =
        starting
            ? tr("确定从当前局面,以 (%1) 的配置开始自动演示吗?").arg(FDataModule.Level().Describe())
            : tr("确定要停止自动演示吗?");
    if (QMessageBox::question(this, MessageCaption(), question) == QMessageBox::Yes)
        FGame->SetDemo(starting);
    ShowCommands();
}

// The analysis judges the main line, whichever line the board shows; its tree comes back into
// the game only while the game still has that main line.
void TfrmMain::actAnalyseGameExecute() {
    TccPosition game = FGame->Position();
    TMoveTree tree = FGame->Tree().Clone();
    TMoveNode* end = tree.MainLine().back();
    FollowLine(game, end);
    const TMoveNode* shown = FGame->CurrentNode();
    const int currentPly = shown && shown->OnMainLine() ? shown->Ply() : 0;
    TAnalysisEngine engine;
    engine.Program = FDataModule.EngineProgram();
    engine.WorkingFolder = FDataModule.DataFolder();
    engine.Protocol = FDataModule.Engine().EngineProtocol;
    engine.Priority = FDataModule.Engine().EnginePriority;
    auto* dialog = new TfrmAnalyseGame(game, std::move(tree), currentPly, engine, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &TfrmAnalyseGame::Analysed, this, [this, dialog] {
        if (!FGame->TakeAnnotatedTree(dialog->Session().Tree().Clone()))
            ShowError(tr("棋局已经改变, 分析结果没有写入棋谱."));
    });
    dialog->show();
}

void TfrmMain::actHelpHelpExecute() {
    const QString folder = FDataModule.FilePath(QStringLiteral("help"));
    if (FHelp == nullptr) {
        const QString language = InterfaceLanguageText(InterfaceLanguageInEffect());
        FHelp = new THelpWindow(folder, language, this);
    }
    // The page about what the user is working in.
    const QString page = HelpPageFor(QApplication::focusWidget());
    if (!FHelp->ShowPage(page) && !FHelp->ShowPage(QStringLiteral("index"))) {
        ShowError(tr("无法打开帮助文件 %1.").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    FHelp->show();
    FHelp->raise();
    FHelp->activateWindow();
}

void TfrmMain::actEngineLevelExecute() {
    const TEngineLevel previous = FDataModule.Level();
    if (!TfrmEngineLevel::Edit(FDataModule.Level(), this))
        return;
    ShowLevel();
    FGame->LevelChanged(previous);
}

void TfrmMain::actChooseEngineExecute() {
    if (const QString file = ChooseEngineFile(); !file.isEmpty())
        FStarter->TryEngine(file);
}

QString TfrmMain::ChooseEngineFile() {
    return QFileDialog::getOpenFileName(this, tr("选择引擎"), FDataModule.ProgramFolder());
}

void TfrmMain::actRestartEngineExecute() {
    FStarter->StartConfigured();
}

void TfrmMain::EngineStartFailed(const QString& program, const QString& reason,
                                 bool askForAnother) {
    QMessageBox box(QMessageBox::Warning, MessageCaption(), tr("加载引擎失败!"), QMessageBox::Ok,
                    this);
    box.setInformativeText(QStringLiteral("%1\n%2").arg(program, reason));
    box.exec();
    if (askForAnother)
        AskForAnotherEngine();
}

void TfrmMain::AskForAnotherEngine() {
    for (;;) {
        QMessageBox box(QMessageBox::Question, MessageCaption(),
                        tr("没有可用的引擎. 请选择另一个引擎程序, 或者退出."),
                        QMessageBox::NoButton, this);
        box.setObjectName(QStringLiteral("ChooseOrQuitBox"));
        QPushButton* choose = box.addButton(tr("选择引擎..."), QMessageBox::AcceptRole);
        box.setEscapeButton(box.addButton(tr("退出"), QMessageBox::RejectRole));
        box.exec();
        if (box.clickedButton() != choose) {
            close();
            return;
        }
        if (const QString file = ChooseEngineFile(); !file.isEmpty()) {
            FStarter->TryEngine(file);
            return;
        }
    }
}

void TfrmMain::EngineTerminated(int exitCode, bool crashed) {
    FGame->EngineLost();
    ShowError(crashed
                  ? tr("引擎意外退出. 请用 \"重新启动引擎\" 再次启动.")
                  : tr("引擎已退出 (退出码 %1). 请用 \"重新启动引擎\" 再次启动.").arg(exitCode));
}
