#include "config/dmmain.h"
#include "config/interface_language.h"
#include "game/adjudicator.h"
#include "qt_printers.h"
#include "widgets/ccbackground.h"
#include "widgets/ccboard.h"
#include "widgets/ccresource.h"
#include "window/frmmain.h"
#include "window/help_window.h"
#include "window/main_actions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int Square(const char* coords) {
    return 16 * (12 - (coords[1] - '0')) + (coords[0] - 'a' + 3);
}

// The real window over a fresh program folder, with the real pictures and Fairy-Stockfish.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        resource.LoadImages(QStringLiteral(TESSALY_PROGRAM_DIR "/png"));
    }
    void WriteSettings(const QByteArray& engineSection) {
        QFile ini(folder.filePath(QStringLiteral("lumoguicfg.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[engine]\n" + engineSection);
    }
    void Open() {
        dm = std::make_unique<TdmMain>(folder.path());
        dm->DataModuleCreate();
        window = std::make_unique<TfrmMain>(*dm, resource);
    }
    // Creates the window and waits until the engine, started in the background, answers.
    void Start() {
        window->FormCreate();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->Game().EngineState() == TEngineState::Ready; }, 10000));
    }
    QString StatusPanel1() const {
        return window->findChild<QLabel*>(QStringLiteral("StatusPanel1"))->text();
    }
    QPoint PointOf(const char* coords) const {
        return window->Board()->PointOfSquare(Square(coords));
    }
    void Click(const char* coords) {
        QTest::mouseClick(window->Board(), Qt::LeftButton, {}, PointOf(coords));
        QTest::mouseClick(window->Board(), Qt::LeftButton, {}, PointOf(coords + 2));
    }
    QAction* Action(const char* name) const {
        return window->findChild<QAction*>(QLatin1String(name));
    }

    QTemporaryDir folder;
    TccResource resource;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TfrmMain> window;
};

TEST_F(MainWindowTest, PlaysAMoveAndShowsTheEngineAnswer) {
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\nAllowMoveGear=1\n");
    Open();
    ASSERT_NO_FATAL_FAILURE(Start());
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaly"));
    EXPECT_FALSE(Action("actAiStop")->isEnabled()) << "move-now is off while the user moves";

    Action("actAiBlack")->trigger();
    EXPECT_TRUE(Action("actAiBlack")->isChecked());
    Click("h2e2");
    TGameController& game = window->Game();
    ASSERT_GE(game.Position().LastIndex(), 1);
    EXPECT_EQ(game.Position().m_MoveList[1].CoordText, "h2e2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.Position().LastIndex() == 2; }, 30000))
        << "no answer from the engine";
    const THistoryMove& answer = game.Position().m_MoveList[2];
    TccBoard* board = window->Board();
    EXPECT_EQ(board->MoveFrom(), answer.SrcSq);
    EXPECT_EQ(board->MoveTo(), answer.DstSq);
    EXPECT_EQ(board->CurrTurn(), 0);
    for (int slot = 16; slot < 48; ++slot)
        EXPECT_EQ(board->PieceSquares()[slot], game.Position().m_Pieces[slot]) << slot;
    EXPECT_EQ(game.ThinkState(), TThinkState::Idle);
    EXPECT_TRUE(board->isEnabled());
    EXPECT_TRUE(Action("actRollback")->isEnabled());

    Action("actRollback")->trigger();
    EXPECT_EQ(game.Position().m_CurIndex, 0) << "the moves taken back stay, to be redone";
    EXPECT_EQ(board->MoveFrom(), 0);

    window->close();
    TdmMain reread(folder.path());
    reread.DataModuleCreate();
    EXPECT_TRUE(reread.Existed()) << "closing wrote the location rows";
}

TEST_F(MainWindowTest, ViewChoicesAreShownAndComeBackAtTheNextStart) {
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\n");
    Open();
    ASSERT_NO_FATAL_FAILURE(Start());
    window->show();
    Action("actLargeBoard")->trigger();
    Action("actViewBgThree")->trigger();
    Action("actReverseBoard")->trigger();
    EXPECT_EQ(window->Board()->BoardSize(), TBoardSize::bsLarge);
    EXPECT_TRUE(window->Board()->Reverse());
    auto* background = window->findChild<TccBackGround*>(QStringLiteral("ccBackGround"));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->ImageIndex(), 2);
    window->close();
    window.reset();
    dm.reset();

    Open();
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(window->Board()->BoardSize(), TBoardSize::bsLarge);
    EXPECT_TRUE(window->Board()->Reverse());
    EXPECT_TRUE(Action("actViewBgThree")->isChecked());
    EXPECT_TRUE(Action("actLargeBoard")->isChecked());
}

TEST_F(MainWindowTest, PastedPositionWithTheKingsFacingIsAnInvalidFen) {
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\n");
    Open();
    ASSERT_NO_FATAL_FAILURE(Start());
    window->show();
    const QString playable = QStringLiteral("3k5/9/9/9/9/9/9/9/4r4/4K4 w");
    QApplication::clipboard()->setText(playable);
    Action("actPastePosition")->trigger();
    ASSERT_EQ(window->Game().Position().GetFen(), playable.toStdString());

    const QString fen = QStringLiteral("4k4/9/9/9/9/9/9/9/9/4K4 w");
    QApplication::clipboard()->setText(QStringLiteral("  ") + fen + QStringLiteral("\n"));
    QString shown, caption;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            caption = box->windowTitle();
            box->accept();
        }
    });
    Action("actPastePosition")->trigger();
    EXPECT_EQ(shown, QStringLiteral("无效的FEN串: ") + fen);
    EXPECT_EQ(caption, QStringLiteral("提示信息"));
    EXPECT_EQ(window->Game().Position().GetFen(), playable.toStdString()) << "the game stays";
}

TEST_F(MainWindowTest, SyntheticClicksAreIgnoredUnlessAllowed) {
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\n");
    Open();
    ASSERT_NO_FATAL_FAILURE(Start());
    window->show();
    TccBoard* board = window->Board();
    QCursor::setPos(board->mapToGlobal(QPoint(1, 1)));
    QTest::mouseClick(board, Qt::LeftButton, {}, PointOf("h2h2"));
    EXPECT_EQ(window->Game().SelectedSquare(), 0) << "a click where the cursor is not";
    QCursor::setPos(board->mapToGlobal(PointOf("h2h2")));
    QTest::mouseClick(board, Qt::LeftButton, {}, PointOf("h2h2"));
    EXPECT_EQ(window->Game().SelectedSquare(), Square("h2"));
}

TEST_F(MainWindowTest, ClosingStopsTheClockAndTheForcedMoveTimer) {
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\nAllowMoveGear=1\n");
    Open();
    TEngineLevel& level = dm->Level();
    level.Kind = TEngineLevel::TimePerMove;
    level.MoveTime = 60;
    level.TimeOut = 120;
    ASSERT_NO_FATAL_FAILURE(Start());
    window->show();
    Action("actAiBlack")->trigger();
    Click("h2e2");
    TGameController& game = window->Game();
    ASSERT_EQ(game.ThinkState(), TThinkState::Thinking);
    ASSERT_TRUE(game.ClockRunning());
    ASSERT_TRUE(game.OutTimerRunning());
    window->close();
    EXPECT_FALSE(game.ClockRunning());
    EXPECT_FALSE(game.OutTimerRunning());
}

TEST_F(MainWindowTest, AnalysisButtonIsReleasedOnScreenAfterMate) {
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\nAllowMoveGear=1\n");
    Open();
    ASSERT_NO_FATAL_FAILURE(Start());
    window->show();
    TGameController& game = window->Game();
    ASSERT_TRUE(game.NewGameFromFen(QStringLiteral("3k5/1R7/R8/9/9/9/9/9/9/4K4 w"), false));
    Action("actAnalyzeMode")->trigger();
    ASSERT_TRUE(Action("actAnalyzeMode")->isChecked());
    Click("a7a9");
    ASSERT_EQ(game.StatusText(), QStringLiteral("黑方被将死，红胜"));
    EXPECT_FALSE(Action("actAnalyzeMode")->isChecked());
    EXPECT_FALSE(game.AnalyzeDown());
}

// The user resigns from the game menu: the result box says so, and the commands that end a game
// wait for the next one. The rules options go to the game and into the saved settings.
TEST_F(MainWindowTest, ResignationAndTheRulesMenu) {
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\nAllowMoveGear=1\n");
    Open();
    ASSERT_NO_FATAL_FAILURE(Start());
    window->show();
    TGameController& game = window->Game();
    EXPECT_TRUE(Action("actMoveLimit60")->isChecked()) << "the default limit";
    EXPECT_TRUE(Action("actLoseOnTime")->isChecked());
    Action("actMoveLimit100")->trigger();
    Action("actLoseOnTime")->trigger();
    EXPECT_EQ(game.MoveLimit(), 100);
    EXPECT_FALSE(game.LoseOnTime());
    EXPECT_EQ(dm->Location().MoveLimit, 100);
    EXPECT_FALSE(dm->Location().LoseOnTime);

    Click("h2e2");
    ASSERT_EQ(game.Position().LastIndex(), 1);
    ASSERT_TRUE(Action("actResign")->isEnabled());
    Action("actResign")->trigger(); // Black, to move with nobody's engine playing, resigns
    EXPECT_EQ(game.StatusText(), QStringLiteral("黑方认输，红胜"));
    EXPECT_EQ(game.Position().m_Result, "1-0");
    EXPECT_FALSE(Action("actResign")->isEnabled());
    EXPECT_FALSE(Action("actDraw")->isEnabled());
    auto* box = window->findChild<QMessageBox*>(QStringLiteral("GameEndBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), game.StatusText());
    box->close();

    Action("actFileNew")->trigger();
    EXPECT_TRUE(Action("actDraw")->isEnabled());
}

// 规则 → 分数裁决 shows the saved thresholds; OK gives the changed ones to the game and the
// settings, Cancel changes nothing.
TEST_F(MainWindowTest, TheAdjudicationDialogSetsTheThresholdsOfEngineGames) {
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\n");
    Open();
    ASSERT_NO_FATAL_FAILURE(Start());
    TGameController& game = window->Game();
    EXPECT_EQ(game.Adjudication().ResignMoves, 0) << "off at a first start";
    const auto answer = [](bool accept, const std::function<void(QDialog&)>& edit) {
        QTimer::singleShot(0, [accept, edit] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->objectName(), QStringLiteral("frmAdjudication"));
            edit(*dialog);
            accept ? dialog->accept() : dialog->reject();
        });
    };
    const auto spin = [](QDialog& dialog, const char* name) {
        return dialog.findChild<QSpinBox*>(QLatin1String(name));
    };
    answer(true, [&](QDialog& dialog) {
        EXPECT_FALSE(dialog.findChild<QGroupBox*>(QStringLiteral("gbResign"))->isChecked());
        EXPECT_EQ(spin(dialog, "seResignScore")->value(), 1000);
        dialog.findChild<QGroupBox*>(QStringLiteral("gbResign"))->setChecked(true);
        spin(dialog, "seResignScore")->setValue(600);
        spin(dialog, "seResignMoves")->setValue(4);
        dialog.findChild<QGroupBox*>(QStringLiteral("gbDraw"))->setChecked(true);
        spin(dialog, "seDrawScore")->setValue(5000); // beyond the range: its top
        spin(dialog, "seDrawMoves")->setValue(12);
        spin(dialog, "seDrawFromMove")->setValue(30);
    });
    Action("actAdjudication")->trigger();
    const TAdjudication chosen{600, 4, 500, 12, 30};
    EXPECT_EQ(game.Adjudication(), chosen);
    EXPECT_TRUE(dm->Location().AdjudicateResign);
    EXPECT_EQ(dm->Location().ResignScore, 600);
    EXPECT_EQ(dm->Location().DrawFromMove, 30);

    answer(false, [&](QDialog& dialog) {
        EXPECT_EQ(spin(dialog, "seResignMoves")->value(), 4) << "shows what was chosen";
        dialog.findChild<QGroupBox*>(QStringLiteral("gbResign"))->setChecked(false);
    });
    Action("actAdjudication")->trigger();
    EXPECT_EQ(game.Adjudication(), chosen);
    EXPECT_TRUE(dm->Location().AdjudicateResign);
}

TEST_F(MainWindowTest, PasteIsOnAtStartWhenTheClipboardAlreadyHoldsText) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(TGameController::StartFen());
    ASSERT_FALSE(clipboard->text().isEmpty());
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\n");
    Open();
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(Action("actPastePosition")->isEnabled());
    clipboard->clear();
    EXPECT_FALSE(Action("actPastePosition")->isEnabled());
}

TEST_F(MainWindowTest, BoardPopUpMenuAndHelpMenu) {
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\n");
    Open();
    ASSERT_NO_FATAL_FAILURE(Start());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QMenu* popup = window->Board()->PopupMenu();
    ASSERT_NE(popup, nullptr);
    const QList<QAction*> items = popup->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], Action("actCopyPosition"));
    EXPECT_EQ(items[1], Action("actPastePosition"));
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3], Action("actEditPosition"));

    QMenu* help = nullptr;
    for (QAction* item : window->menuBar()->actions()) {
        if (item->text() == QStringLiteral("帮助(&H)"))
            help = item->menu();
    }
    ASSERT_NE(help, nullptr);
    ASSERT_NE(Action("actHelpHelp"), nullptr);
    EXPECT_EQ(help->actions(), (QList<QAction*>{Action("actHelpHelp"), Action("actHelpAbout")}));
    EXPECT_EQ(Action("actHelpHelp")->toolTip(), QStringLiteral("帮助"));

    // The help command opens the manual shipped in the program folder inside the program, at
    // the page about what has the focus; F1 is its key.
    EXPECT_EQ(Action("actHelpHelp")->shortcut(), QKeySequence(QKeySequence::HelpContents));
    const QDir shipped(QStringLiteral(TESSALY_PROGRAM_DIR "/help"));
    for (const char* language : {"zh", "en"}) {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("help/") + language));
        const QDir pages(shipped.filePath(QLatin1String(language)));
        for (const QString& page : pages.entryList({QStringLiteral("*.html")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(QStringLiteral("%1/%2").arg(language, page)),
                                    folder.filePath(QStringLiteral("help/%1/%2").arg(language, page))));
    }
    const struct {
        const char* focus;
        const char* page;
    } contexts[] = {{"ccBoard", "playing"}, {"dxdpMoveList", "records"}, {"dxdpDetail", "engines"}};
    for (const auto& c : contexts) {
        SCOPED_TRACE(c.focus);
        auto* focus = window->findChild<QWidget*>(QLatin1String(c.focus));
        ASSERT_NE(focus, nullptr);
        QApplication::setActiveWindow(window.get());
        focus->setFocus();
        Action("actHelpHelp")->trigger();
        auto* help = window->findChild<THelpWindow*>(QStringLiteral("frmHelp"));
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->CurrentPage(), QLatin1String(c.page));
        EXPECT_FALSE(help->Browser()->toPlainText().trimmed().isEmpty());
    }
}

TEST_F(MainWindowTest, WindowComesFirstAndTheEngineCommandsWhenTheEngineAnswers) {
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\n");
    Open();
    window->FormCreate();
    window->show();
    EXPECT_EQ(window->Game().EngineState(), TEngineState::Starting);
    EXPECT_EQ(StatusPanel1(), QStringLiteral("正在启动引擎..."));
    for (const char* name : {"actAiRed", "actAiBlack", "actAnalyzeMode", "actDemo"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    EXPECT_TRUE(window->Board()->isEnabled());

    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Game().EngineState() == TEngineState::Ready; },
                                10000));
    EXPECT_EQ(StatusPanel1(), QString());
    for (const char* name : {"actAiRed", "actAiBlack", "actAnalyzeMode", "actDemo"})
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
}

// Answers each message box as it comes: records its text, the window it stands over and what
// the window showed then, and presses the button with the given caption (or the only one).
struct TBoxAnswerer {
    struct TSeen {
        QString text;
        QWidget* parent;
        bool aiBlackEnabled;
        QString statusPanel1;
    };
    TBoxAnswerer(TfrmMain& window, QString caption) : FWindow(window), FCaption(caption) {
        FTimer.setInterval(20);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Answer(); });
        FTimer.start();
    }
    void Answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        Seen.append({box->text(), box->parentWidget(),
                     FWindow.findChild<QAction*>(QStringLiteral("actAiBlack"))->isEnabled(),
                     FWindow.findChild<QLabel*>(QStringLiteral("StatusPanel1"))->text()});
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttons().size() == 1 || button->text() == FCaption) {
                button->click();
                return;
            }
        }
    }

    TfrmMain& FWindow;
    QString FCaption;
    QTimer FTimer;
    QList<TSeen> Seen;
};

TEST_F(MainWindowTest, AFailedSaveAtCloseIsShown) {
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\n");
    Open();
    ASSERT_NO_FATAL_FAILURE(Start());
    window->show();
    // Another program takes the database for itself while the window is open.
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other-program");
    other.setDatabaseName(folder.filePath(QStringLiteral("config2.bin")));
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    QString shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    answer.start(50);
    window->close();
    QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other-program"));
    EXPECT_TRUE(shown.contains(folder.filePath(QStringLiteral("config2.bin"))))
        << "no message for a save that failed: " << shown.toStdString();
}

TEST_F(MainWindowTest, FailedStartIsShownOverTheWindowAndOffersAnotherEngineOrQuit) {
    WriteSettings("EngineFileName=/nonexistent/engine\n");
    Open();
    window->FormCreate();
    window->show();
    TBoxAnswerer answerer(*window, QStringLiteral("退出"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 10000))
        << "quitting closes the window";
    ASSERT_EQ(answerer.Seen.size(), 2);
    EXPECT_EQ(answerer.Seen[0].text, QStringLiteral("加载引擎失败!"));
    EXPECT_EQ(answerer.Seen[0].parent, window.get()) << "over the window, which came first";
    EXPECT_TRUE(answerer.Seen[1].text.contains(QStringLiteral("选择")));
    EXPECT_FALSE(answerer.Seen[1].aiBlackEnabled);
    EXPECT_EQ(answerer.Seen[1].statusPanel1, QStringLiteral("未加载引擎"));
    TdmMain reread(folder.path());
    reread.DataModuleCreate();
    EXPECT_EQ(reread.Engine().EngineFileName, QStringLiteral("/nonexistent/engine"));
}

} // namespace


namespace {

QStringList MenuTitles(const TfrmMain& window) {
    QStringList titles;
    for (const QAction* menu : window.menuBar()->actions())
        titles << menu->text();
    return titles;
}

// Leaves the other tests of this program in Chinese, however this one ends.
struct TChineseAfterwards {
    ~TChineseAfterwards() { InstallInterfaceTranslation(*qApp, TInterfaceLanguage::Chinese); }
};

} // namespace

// "语言" saves the choice at once and says it takes effect at the next start; the next window,
// built with the translation the program then installs, speaks the chosen language.
TEST_F(MainWindowTest, LanguageChoiceIsSavedAndTheNextWindowSpeaksIt) {
    const TChineseAfterwards restore;
    ASSERT_TRUE(InstallInterfaceTranslation(*qApp, TInterfaceLanguage::Chinese));
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\n");
    Open();
    EXPECT_TRUE(MenuTitles(*window).contains(QStringLiteral("文件(&F)")));
    EXPECT_TRUE(MenuTitles(*window).contains(QStringLiteral("查看(&V)")));
    EXPECT_TRUE(Action("actLanguageChinese")->isChecked());
    {
        TBoxAnswerer answerer(*window, {});
        Action("actLanguageEnglish")->trigger();
        ASSERT_EQ(answerer.Seen.size(), 1);
        EXPECT_EQ(answerer.Seen[0].text,
                  QStringLiteral("界面语言将在程序下次启动时切换为 English."));
    }
    EXPECT_EQ(TdmMain::ReadInterfaceLanguage(folder.path()), TInterfaceLanguage::English);
    window.reset();
    dm.reset();

    // What the program does at start.
    ASSERT_TRUE(InstallInterfaceTranslation(
        *qApp, ResolveInterfaceLanguage(TdmMain::ReadInterfaceLanguage(folder.path()),
                                        QLocale(QLocale::Chinese, QLocale::China))));
    Open();
    const QStringList titles = MenuTitles(*window);
    for (const char* title : {"&File", "&View", "&Game", "&Engine", "&Help"})
        EXPECT_TRUE(titles.contains(QLatin1String(title)))
            << title << " in " << titles.join(u' ').toStdString();
    EXPECT_EQ(Action("actFileNew")->text(), QStringLiteral("&New"));
    EXPECT_EQ(window->findChild<QDockWidget*>(QStringLiteral("dxdpOpenBook"))->windowTitle(),
              QStringLiteral("Opening Book"));
    EXPECT_TRUE(Action("actLanguageEnglish")->isChecked());
    {
        TBoxAnswerer answerer(*window, {});
        Action("actLanguageChinese")->trigger();
        ASSERT_EQ(answerer.Seen.size(), 1);
        EXPECT_EQ(
            answerer.Seen[0].text,
            QStringLiteral(
                "The interface language will change to 中文 the next time the program starts."));
    }
    EXPECT_EQ(TdmMain::ReadInterfaceLanguage(folder.path()), TInterfaceLanguage::Chinese);
    // Choosing the language shown again saves it without a message.
    {
        TBoxAnswerer answerer(*window, {});
        Action("actLanguageEnglish")->trigger();
        EXPECT_TRUE(answerer.Seen.isEmpty());
    }
    EXPECT_EQ(TdmMain::ReadInterfaceLanguage(folder.path()), TInterfaceLanguage::English);
}
