#include "config/interface_language.h"
#include "engine/frmenginelevel.h"
#include "qt_printers.h"
#include "real_window.h"
#include "records/autosave.h"
#include "records/frmeditqipuinfo.h"
#include "records/record_files.h"
#include "widgets/ccbackground.h"
#include "widgets/ccboard.h"
#include "widgets/ccsoundplayer.h"
#include "widgets/window_placement.h"
#include "window/layout_block.h"
#include "window/window_layout.h"
#include "window/window_look.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QToolBar>
#include <algorithm>
#include <functional>

namespace {

constexpr int Square(const char* coords) {
    return 16 * (12 - (coords[1] - '0')) + (coords[0] - 'a' + 3);
}

const QColor kOfficeWindowColour(0xD6, 0xE3, 0xF3);

// The real main window over a fresh program folder: its layout, view options, start-up order,
// keys and board input.
class WindowLayoutTest : public ::testing::Test, protected TRealWindow {
protected:
    void SetUp() override { PrepareFolder(); }
    void TearDown() override {
        if (window)
            window->close();
    }
    // The window up as a user sees it: shown, its floating panels placed.
    void Open() {
        OpenWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(20);
    }
    void Restart() {
        window->close();
        Open();
    }
    QAction* Action(const char* name) const {
        return window->findChild<QAction*>(QLatin1String(name));
    }
    QDockWidget* Dock(const char* name) const {
        return window->findChild<QDockWidget*>(QLatin1String(name));
    }
    QToolBar* Bar(const char* name) const {
        return window->findChild<QToolBar*>(QLatin1String(name));
    }
    QMenu* ViewMenu() const {
        for (QAction* item : window->menuBar()->actions()) {
            if (item->text() == QStringLiteral("查看(&V)"))
                return item->menu();
        }
        return nullptr;
    }
    static QStringList Texts(const QMenu& menu) {
        QStringList texts;
        for (const QAction* item : menu.actions())
            texts << (item->menu() ? item->menu()->title() : item->text());
        return texts;
    }
    TccBoard& Board() const { return *window->Board(); }
    int BackgroundIndex() const {
        return window->findChild<TccBackGround*>(QStringLiteral("ccBackGround"))->ImageIndex();
    }
    QPoint PointOf(const char* coords) const { return Board().PointOfSquare(Square(coords)); }
    void SendMouse(QEvent::Type type, const char* coords, Qt::MouseButtons buttons) {
        const QPoint at = PointOf(coords);
        QMouseEvent event(type, at, Board().mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(&Board(), &event);
    }
    // Presses on a piece, drags it over the board and lets go on the target.
    void Drag(
        const char* from, const char* to, const std::function<void()>& beforeRelease = [] {}) {
        SendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        SendMouse(QEvent::MouseMove, to, Qt::LeftButton);
        beforeRelease();
        SendMouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    QStringList Moves() const {
        const TccPosition& game = window->Game().Position();
        QStringList moves;
        for (int i = 1; i <= game.LastIndex(); ++i)
            moves << QString::fromStdString(game.m_MoveList[size_t(i)].CoordText);
        return moves;
    }
};

TEST_F(WindowLayoutTest, FirstRunShowsTheDesignedLayout) {
    Open();
    EXPECT_EQ(window->centralWidget()->objectName(), QStringLiteral("ccBackGround"));
    // Three quarters of the screen, never below the designed size that a small screen gets.
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(window->geometry(),
              FirstStartPlacement(screen->availableGeometry(), QSize(780, 540)));
    QDockWidget* book = Dock("dxdpOpenBook");
    QDockWidget* moves = Dock("dxdpMoveList");
    ASSERT_NE(book, nullptr);
    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(window->dockWidgetArea(book), Qt::RightDockWidgetArea);
    EXPECT_TRUE(window->tabifiedDockWidgets(book).contains(moves)) << "one tab container";

    // Every panel of the design where it belongs; a panel still to come leaves its switch off.
    for (const TWindowLayout::TDockRow& row : TWindowLayout::DockRows()) {
        SCOPED_TRACE(row.Name);
        QDockWidget* dock = Dock(row.Name);
        QAction* view = row.ViewAction ? Action(row.ViewAction) : nullptr;
        if (row.ViewAction) {
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->text(), QString::fromUtf8(row.Caption));
        }
        if (dock == nullptr) {
            if (view) {
                EXPECT_FALSE(view->isEnabled());
            }
            continue;
        }
        if (row.Place == TWindowLayout::TPlace::Floating) {
            EXPECT_TRUE(dock->isFloating());
            EXPECT_FALSE(dock->isVisible()) << "floating panels start hidden";
            continue;
        }
        EXPECT_FALSE(dock->isFloating());
        EXPECT_EQ(window->dockWidgetArea(dock), row.Place == TWindowLayout::TPlace::Bottom
                                                    ? Qt::BottomDockWidgetArea
                                                    : Qt::RightDockWidgetArea);
        EXPECT_EQ(!dock->isHidden(), row.Visible);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isEnabled());
        EXPECT_EQ(view->isChecked(), row.Visible);
    }
    for (const char* name : {"tbNormal", "tbPgn", "tbConnect"}) {
        QToolBar* bar = Bar(name);
        ASSERT_NE(bar, nullptr) << name;
        EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea) << name;
        EXPECT_TRUE(bar->isVisible()) << name;
        // No command hidden behind the bar's overflow button.
        const auto* more = bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_TRUE(more == nullptr || !more->isVisible()) << name << " is cut";
    }
    EXPECT_TRUE(window->toolBarBreak(Bar("tbPgn"))) << "棋谱 starts the second row";
    EXPECT_FALSE(Dock("dpTimer")->isVisible());
    EXPECT_TRUE(window->statusBar()->isVisible());

    const struct {
        const char* action;
        bool checked;
    } checks[] = {
        {"actViewOfficeStyle", true}, {"actViewBgOne", true},
        {"actSmallBoard", true},      {"actViewNormalToolbar", true},
        {"actViewPgnToolbar", true},  {"actViewConnectToolbar", true},
        {"actReverseBoard", false},   {"actPlaySound", false},
        {"actViewTimer", false},      {"actAlwaysOnTop", false},
        {"actViewMoveHints", true},
    };
    for (const auto& c : checks)
        EXPECT_EQ(Action(c.action)->isChecked(), c.checked) << c.action;
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), kOfficeWindowColour);
    EXPECT_EQ(Board().BoardSize(), TBoardSize::bsSmall);
    EXPECT_EQ(BackgroundIndex(), 0);
}

// Whichever preset is chosen, the thinking grid keeps three lines in view: the board gives way,
// staying whole in the middle; it follows the window's size and takes clicks at any size.
TEST_F(WindowLayoutTest, TheBoardScalesWithTheWindowAndTheGridKeepsThreeLines) {
    Open();
    auto* grid = window->findChild<QTableView*>(QStringLiteral("cxgvPvLines"));
    ASSERT_NE(grid, nullptr);
    const auto boardInside = [&] {
        return window->centralWidget()->rect().contains(Board().geometry());
    };
    for (const char* preset : {"actLargeBoard", "actMediumBoard", "actSmallBoard"}) {
        SCOPED_TRACE(preset);
        Action(preset)->trigger();
        QTest::qWait(20);
        EXPECT_GE(grid->viewport()->height(), 3 * grid->verticalHeader()->defaultSectionSize());
        EXPECT_TRUE(boardInside());
    }
    const QSize before = Board().size();
    window->resize(window->size() - QSize(150, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Board().width() < before.width(); }, 2000));
    EXPECT_TRUE(boardInside());
    EXPECT_NEAR(double(Board().height()) / Board().width(), 626.0 / 572.0, 0.01);
    for (const char* coords : {"h2", "e2"})
        QTest::mouseClick(&Board(), Qt::LeftButton, {}, PointOf(coords));
    EXPECT_EQ(Moves(), QStringList{"h2e2"});
}

// Texts of a widget tree that do not fit the room their widget has: a label narrower or lower
// than its text, a button narrower than it asks to be, an edit field narrower than its text, a
// grid column narrower than its caption, a grid row below the bottom of a grid that cannot
// scroll to it.
QStringList CutTexts(QWidget& root) {
    QStringList cut;
    const auto name = [](const QWidget& widget, const QString& text) {
        return QStringLiteral("%1 \"%2\"").arg(widget.objectName(), text);
    };
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->width() <= 0)
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const QString text = QString(label->text()).remove(u'&');
            if (!label->wordWrap() && label->textFormat() != Qt::RichText && !text.isEmpty() &&
                !text.contains(u'<') &&
                (label->fontMetrics().horizontalAdvance(text) > label->contentsRect().width() ||
                 label->fontMetrics().height() > label->contentsRect().height()))
                cut << name(*label, text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width() + 1)
                cut << name(*button, button->text());
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // The frame and the text margins take a few pixels on each side.
            if (edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width() - 8)
                cut << name(*edit, edit->text());
        } else if (auto* grid = qobject_cast<QTableView*>(widget)) {
            if (grid->model() == nullptr || grid->verticalScrollBar()->isVisible())
                continue;
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                if (grid->rowViewportPosition(row) + grid->rowHeight(row) >
                    grid->viewport()->height())
                    cut << name(*grid, QStringLiteral("row %1").arg(row));
            }
        } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            if (header->orientation() != Qt::Horizontal || header->model() == nullptr)
                continue;
            for (int section = 0; section < header->count(); ++section) {
                const QString text =
                    header->model()->headerData(section, Qt::Horizontal).toString();
                if (header->isSectionHidden(section) || text.isEmpty() ||
                    header->sectionSize(section) == 0)
                    continue;
                if (header->fontMetrics().horizontalAdvance(text) + 4 > header->sectionSize(section))
                    cut << name(*header, text);
            }
        }
    }
    return cut;
}

// In both languages and every look no text of the main window (its status bar and the game
// information's rows too), its floating panels, the level dialog or the game-information dialog
// is cut.
TEST_F(WindowLayoutTest, NoVisibleTextIsCutInEitherLanguage) {
    TQipuInfo info;
    info.Event = QStringLiteral("2026年全国象棋甲级联赛第十轮");
    info.Site = QStringLiteral("Guangzhou International Sports Arena");
    for (const TInterfaceLanguage language :
         {TInterfaceLanguage::Chinese, TInterfaceLanguage::English}) {
        SCOPED_TRACE(InterfaceLanguageText(language).toStdString());
        ASSERT_TRUE(InstallInterfaceTranslation(*qApp, language));
        Open();
        for (const char* panel : {"dxdpDebug", "dpTimer", "dxdpPreview"})
            Dock(panel)->show();
        for (const char* look :
             {"actViewStandardStyle", "actViewXpStyle", "actViewOfficeStyle"}) {
            SCOPED_TRACE(look);
            Action(look)->trigger();
            QTest::qWait(50);
            // The status bar's first panel as a finished game leaves it.
            auto* status = window->findChild<QLabel*>(QStringLiteral("StatusPanel1"));
            ASSERT_NE(status, nullptr);
            status->setText(QStringLiteral("红方被将死，黑胜 Red is checkmated: Black wins."));
            QTest::qWait(20);
            EXPECT_EQ(CutTexts(*window), QStringList());
        }
        {
            TfrmEngineLevel level(dm->Level());
            level.show();
            QTest::qWait(20);
            EXPECT_EQ(CutTexts(level), QStringList());
        }
        {
            TfrmEditQipuInfo gameInfo(info);
            gameInfo.show();
            QTest::qWait(20);
            EXPECT_EQ(CutTexts(gameInfo), QStringList());
        }
        window->close();
        window.reset();
    }
    InstallInterfaceTranslation(*qApp, TInterfaceLanguage::Chinese);
}

TEST_F(WindowLayoutTest, ViewMenuHoldsEveryOptionInOrder) {
    Open();
    QMenu* view = ViewMenu();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Texts(*view),
              (QStringList{"窗口", "棋子", "样式", "背景", "工具栏", "翻转棋盘", "落子声",
                           "显示时钟", "总在最上面", "提示走法", "", "语言"}));
    const struct {
        int entry;
        QStringList texts;
    } menus[] = {
        {0, {"开局库信息", "思考细节", "棋谱信息", "局势图"}},
        {1, {"大棋子", "中棋子", "小棋子"}},
        {2, {"Office样式", "XP样式", "标准样式"}},
        {3, {"背景1", "背景2", "背景3", "背景4"}},
        {4, {"常用工具栏", "棋谱工具栏", "连线工具栏"}},
        {11, {"中文", "English"}},
    };
    for (const auto& m : menus) {
        QMenu* sub = view->actions().at(m.entry)->menu();
        ASSERT_NE(sub, nullptr) << m.entry;
        EXPECT_EQ(Texts(*sub), m.texts);
    }
    EXPECT_EQ(Action("actReverseBoard")->toolTip(), QStringLiteral("上下翻转棋盘"));
    EXPECT_EQ(Action("actAlwaysOnTop")->toolTip(), QStringLiteral("程序窗口总在最上面"));
}

TEST_F(WindowLayoutTest, EveryViewOptionChangesWhatItSays) {
    Open();
    window->Game().ccBoardSelectSquare(Square("h2")); // a selection for the hints to show
    const QString xpStyle = LookStyleName(TWindowLook::Xp);
    QRect before;
    const struct {
        const char* action;
        std::function<bool()> shows;
    } cases[] = {
        {"actLargeBoard", [&] { return Board().BoardSize() == TBoardSize::bsLarge; }},
        {"actMediumBoard", [&] { return Board().BoardSize() == TBoardSize::bsMedium; }},
        {"actSmallBoard", [&] { return Board().BoardSize() == TBoardSize::bsSmall; }},
        {"actViewStandardStyle", [] { return QApplication::style()->name() == "windows"; }},
        {"actViewXpStyle",
         [&] {
             return QApplication::style()->name() == xpStyle &&
                    QApplication::palette().color(QPalette::Window) != kOfficeWindowColour;
         }},
        {"actViewOfficeStyle",
         [] {
             return QApplication::style()->name() == "fusion" &&
                    QApplication::palette().color(QPalette::Window) == kOfficeWindowColour;
         }},
        {"actViewBgFour", [&] { return BackgroundIndex() == 3; }},
        {"actViewBgTwo", [&] { return BackgroundIndex() == 1; }},
        {"actViewBgOne", [&] { return BackgroundIndex() == 0; }},
        {"actReverseBoard", [&] { return Board().Reverse(); }},
        {"actViewTimer", [&] { return Dock("dpTimer")->isVisible(); }},
        {"actAlwaysOnTop",
         [&] {
             EXPECT_EQ(window->geometry(), before) << "neither moved nor resized";
             EXPECT_TRUE(window->isVisible());
             return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
         }},
        {"actViewMoveHints", [&] { return !Board().Hints().isEmpty(); }},
        // A panel behind another in a tab container is shown, though out of sight.
        {"actViewOpenBook", [&] { return !Dock("dxdpOpenBook")->isHidden(); }},
        {"actViewMoveList", [&] { return !Dock("dxdpMoveList")->isHidden(); }},
        {"actViewNormalToolbar", [&] { return Bar("tbNormal")->isVisible(); }},
        {"actViewPgnToolbar", [&] { return Bar("tbPgn")->isVisible(); }},
        {"actViewConnectToolbar", [&] { return Bar("tbConnect")->isVisible(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        QAction* action = Action(c.action);
        ASSERT_NE(action, nullptr);
        before = window->geometry();
        action->trigger();
        if (action->actionGroup() != nullptr) {
            EXPECT_TRUE(action->isChecked());
            EXPECT_TRUE(c.shows());
            continue;
        }
        const bool first = action->isChecked();
        EXPECT_EQ(c.shows(), first);
        action->trigger(); // and back
        EXPECT_NE(action->isChecked(), first);
        EXPECT_EQ(c.shows(), !first);
    }
}

TEST_F(WindowLayoutTest, MovesSoundOnlyWhileTheSoundIsSwitchedOn) {
    resource.LoadWaves(QStringLiteral(TESSALY_PROGRAM_DIR "/wav"));
    Open();
    auto* player = resource.findChild<TccSoundPlayer*>();
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(Action("actPlaySound")->isChecked());
    window->Game().ccBoardSelectSquare(Square("h2"));
    window->Game().ccBoardSelectSquare(Square("e2"));
    EXPECT_EQ(player->LastPlayed(), -1) << "silent by default";
    Action("actPlaySound")->trigger();
    window->Game().ccBoardSelectSquare(Square("h9"));
    window->Game().ccBoardSelectSquare(Square("g7"));
    EXPECT_EQ(player->LastPlayed(), 0) << "the sound of a plain move";
}

TEST_F(WindowLayoutTest, ClosingAPanelOrBarWithItsOwnButtonReleasesItsCheck) {
    Open();
    Action("actViewTimer")->trigger();
    ASSERT_TRUE(Dock("dpTimer")->isVisible());
    const struct {
        QWidget* closed;
        const char* action;
    } cases[] = {
        {Dock("dxdpOpenBook"), "actViewOpenBook"}, {Dock("dxdpMoveList"), "actViewMoveList"},
        {Dock("dpTimer"), "actViewTimer"},         {Bar("tbConnect"), "actViewConnectToolbar"},
        {Bar("tbPgn"), "actViewPgnToolbar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_TRUE(Action(c.action)->isChecked());
        c.closed->close();
        EXPECT_FALSE(Action(c.action)->isChecked());
        Action(c.action)->trigger();
        EXPECT_FALSE(c.closed->isHidden()) << "pressing it again shows it";
        EXPECT_TRUE(Action(c.action)->isChecked());
    }
}

TEST_F(WindowLayoutTest, ALayoutSavedChangedAndRestartedComesBackTheSame) {
    Open();
    const QRect normal(40, 30, 760, 560); // above the least size the panels allow
    window->setGeometry(normal);
    window->addDockWidget(Qt::LeftDockWidgetArea, Dock("dxdpMoveList"));
    Dock("dxdpOpenBook")->close();
    Bar("tbPgn")->close();
    window->addToolBar(Qt::BottomToolBarArea, Bar("tbConnect"));
    for (const char* name : {"actViewStandardStyle", "actViewBgThree", "actAlwaysOnTop",
                             "actPlaySound", "actViewMoveHints", "actViewTimer"})
        Action(name)->trigger();
    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, 5000));
    Restart();

    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->normalGeometry(), normal);
    EXPECT_EQ(window->dockWidgetArea(Dock("dxdpMoveList")), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(Dock("dxdpMoveList")->isVisible());
    EXPECT_TRUE(Dock("dxdpOpenBook")->isHidden());
    EXPECT_FALSE(Action("actViewOpenBook")->isChecked());
    EXPECT_TRUE(Bar("tbPgn")->isHidden());
    EXPECT_FALSE(Action("actViewPgnToolbar")->isChecked());
    EXPECT_EQ(window->toolBarArea(Bar("tbConnect")), Qt::BottomToolBarArea);
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("windows"));
    EXPECT_TRUE(Action("actViewStandardStyle")->isChecked());
    EXPECT_EQ(BackgroundIndex(), 2);
    EXPECT_TRUE(Action("actViewBgThree")->isChecked());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(Action("actAlwaysOnTop")->isChecked());
    EXPECT_TRUE(Action("actPlaySound")->isChecked());
    EXPECT_FALSE(Action("actViewMoveHints")->isChecked());
    EXPECT_TRUE(Dock("dpTimer")->isVisible());

    // Row 2001 as the table says: look 2 (standard), background 2, sound, turned, on top.
    const TLocationSettings& saved = dm->Location();
    EXPECT_EQ(saved.WindowStyle, 2);
    EXPECT_EQ(saved.Background, 2);
    EXPECT_TRUE(saved.MoveSound);
    EXPECT_FALSE(saved.BoardReversed);
    EXPECT_TRUE(saved.AlwaysOnTop);
    EXPECT_EQ(saved.MainState, 2);
    EXPECT_EQ(QRect(saved.MainLeft, saved.MainTop, saved.MainWidth, saved.MainHeight), normal);
}

// The clock first comes up at its designed place in the main window; saved with its client area
// at the screen's corner, it comes back with room for its title bar on the screen.
TEST_F(WindowLayoutTest, TheClockPanelsFrameIsOnTheScreen) {
    Open();
    QDockWidget* clock = Dock("dpTimer");
    EXPECT_EQ(clock->geometry().topLeft(), window->geometry().topLeft() + QPoint(10, 380));
    Action("actViewTimer")->trigger();
    ASSERT_TRUE(clock->isVisible());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    clock->setGeometry(QRect(area.topLeft(), clock->size()));
    Restart();
    clock = Dock("dpTimer");
    EXPECT_TRUE(clock->isVisible());
    EXPECT_TRUE(area.contains(clock->frameGeometry().topLeft()))
        << "title bar above the screen at " << clock->frameGeometry().top();
}

// The sizes a user gave the panels come back at every later start, not only from the second on.
TEST_F(WindowLayoutTest, PanelSizesComeBackAfterARestart) {
    Open();
    window->resizeDocks({Dock("dxdpDetail")}, {170}, Qt::Vertical);
    window->resizeDocks({Dock("dxdpOpenBook")}, {330}, Qt::Horizontal);
    window->resizeDocks({Dock("dxdpEvalGraph")}, {90}, Qt::Vertical);
    QTest::qWait(20);
    const auto sizes = [&] {
        return QList<int>{Dock("dxdpDetail")->height(), Dock("dxdpOpenBook")->width(),
                          Dock("dxdpEvalGraph")->height()};
    };
    const QList<int> given = sizes();
    for (int start = 1; start <= 2; ++start) {
        Restart();
        const QList<int> back = sizes();
        for (qsizetype i = 0; i < given.size(); ++i)
            EXPECT_NEAR(back[i], given[i], 2) << "start " << start << ", panel " << i;
    }
}

// The layout of an older build: the book panel moved to the left and its common bar (named
// as that build named it) to the bottom, by a window that had no other panel and bar.
QByteArray OldWindowState(const char* barName) {
    QMainWindow old;
    auto* book = new QDockWidget(QStringLiteral("开局库信息"), &old);
    book->setObjectName(QStringLiteral("dxdpOpenBook"));
    old.addDockWidget(Qt::LeftDockWidgetArea, book);
    QToolBar* bar = old.addToolBar(QStringLiteral("常用"));
    bar->setObjectName(QLatin1String(barName));
    old.addToolBar(Qt::BottomToolBarArea, bar);
    return old.saveState();
}

TEST_F(WindowLayoutTest, AnOldLayoutWithoutTheNewerPanelsRestoresWithoutLosingThem) {
    TLayoutBlock named;
    named.Names = {QStringLiteral("dxdpOpenBook"), QStringLiteral("tbNormal")};
    named.State = OldWindowState("tbNormal");
    const struct {
        const char* what;
        QByteArray layout;
        Qt::ToolBarArea normalBar;
        bool movesWithBook; // the move list in its designed place: the book's tab container
    } cases[] = {
        // The first builds called the bar otherwise: it keeps its designed place. They knew the
        // move list, which the toolkit keeps on its side when the state does not name it.
        {"a bare state of the first builds", OldWindowState("NormalToolbar"), Qt::TopToolBarArea,
         false},
        {"a block naming only the book and one bar", named.Encode(), Qt::BottomToolBarArea, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            TdmMain old(folder.path());
            old.DataModuleCreate();
            ASSERT_EQ(old.Save(c.layout, {}), std::nullopt);
        }
        Open();
        EXPECT_EQ(window->dockWidgetArea(Dock("dxdpOpenBook")), Qt::LeftDockWidgetArea)
            << "the old layout is kept";
        EXPECT_EQ(window->toolBarArea(Bar("tbNormal")), c.normalBar);
        QDockWidget* moves = Dock("dxdpMoveList");
        EXPECT_FALSE(moves->isHidden()) << "the newer panel is not lost";
        EXPECT_FALSE(moves->isFloating());
        EXPECT_NE(window->dockWidgetArea(moves), Qt::NoDockWidgetArea);
        EXPECT_GT(moves->width(), 0);
        EXPECT_TRUE(Action("actViewMoveList")->isChecked());
        EXPECT_EQ(window->tabifiedDockWidgets(Dock("dxdpOpenBook")).contains(moves),
                  c.movesWithBook);
        for (const char* name : {"tbPgn", "tbConnect"})
            EXPECT_TRUE(Bar(name)->isVisible()) << name;
        EXPECT_FALSE(Dock("dpTimer")->isVisible());
        window->close();
        window.reset();
        dm.reset();
        QFile::remove(folder.filePath(QStringLiteral("config2.bin")));
    }
}

TEST_F(WindowLayoutTest, StartUpOpensTheNamedRecordAndArchivesTheAutoSavedGame) {
    Open();
    window->FormShow({QStringLiteral("tessaly")});
    window->Game().ccBoardSelectSquare(Square("h2"));
    window->Game().ccBoardSelectSquare(Square("e2"));
    ASSERT_EQ(Moves(), QStringList{"h2e2"});
    window->close();
    const QString autoSaved = TAutoSave::DefaultPath(folder.path());
    QFile last(autoSaved);
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    const QByteArray previousGame = last.readAll();
    last.close();
    ASSERT_FALSE(previousGame.isEmpty());

    const QString record = folder.filePath(QStringLiteral("record.pgn"));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Red \"甲\"]\n[Black \"乙\"]\n\n1. 马二进三 马８进７ 2. 车一平二 *\n");
    file.close();

    Open();
    EXPECT_TRUE(Moves().isEmpty()) << "created with the start position, before first showing";
    window->FormShow({QStringLiteral("tessaly"), record});
    EXPECT_EQ(Moves(), (QStringList{"h0g2", "h9g7", "i0h0"}));
    EXPECT_EQ(window->Files().SaveFileName(), record);
    QStringList archives = QDir(dm->LogFolder()).entryList({QStringLiteral("*.pgn")}, QDir::Files);
    archives.removeAll(QFileInfo(autoSaved).fileName());
    ASSERT_EQ(archives.size(), 1) << "the previous game is kept aside";
    QFile archived(QDir(dm->LogFolder()).filePath(archives.first()));
    ASSERT_TRUE(archived.open(QIODevice::ReadOnly));
    EXPECT_EQ(archived.readAll(), previousGame);
}

TEST_F(WindowLayoutTest, StandardKeysReachTheirCommands) {
    Open();
    const struct {
        const char* action;
        QKeySequence key;
    } keys[] = {
        {"actFileNew", QKeySequence(QStringLiteral("Ctrl+N"))},
        {"actFileOpen", QKeySequence(QStringLiteral("Ctrl+O"))},
        {"actFileSave", QKeySequence(QStringLiteral("Ctrl+S"))},
        {"actRollback", QKeySequence(QStringLiteral("Ctrl+Z"))},
    };
    for (const auto& k : keys)
        EXPECT_EQ(Action(k.action)->shortcut(), k.key) << k.action;

    // The message about the missing book would take the focus.
    if (auto* box = window->findChild<QWidget*>(QStringLiteral("bookOpenMessage")))
        box->close();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Taking back needs the engine on one side: it takes back its answer and the user's move.
    Action("actAiBlack")->trigger();
    window->Game().ccBoardSelectSquare(Square("h2"));
    window->Game().ccBoardSelectSquare(Square("e2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Action("actRollback")->isEnabled(); }, 30000));
    ASSERT_EQ(Moves().size(), 2);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->Game().Position().m_CurIndex, 0) << "Ctrl+Z takes back";

    // Copy and paste of the position belong to the board's focus alone.
    QClipboard* clipboard = QApplication::clipboard();
    auto* grid = Dock("dxdpOpenBook")->findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    clipboard->setText(QStringLiteral("untouched"));
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("untouched"));

    Board().setFocus();
    ASSERT_TRUE(Board().hasFocus());
    QTest::keyClick(&Board(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QString::fromStdString(window->Game().Position().GetFen()));
    const QString fen = QStringLiteral("3k5/9/9/9/9/9/9/9/4r4/4K4 w");
    clipboard->setText(fen);
    Action("actAiBlack")->trigger(); // the user plays both sides again
    QTest::keyClick(&Board(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QString::fromStdString(window->Game().Position().GetFen()), fen);

    // F11 brings back the debug window (a stand-in where its subsystem is not built in).
    QDockWidget* debug = Dock("dxdpDebug");
    if (debug == nullptr) {
        debug = new QDockWidget(QStringLiteral("Debug Window"), window.get());
        debug->setObjectName(QStringLiteral("dxdpDebug"));
    }
    debug->hide();
    QTest::keyClick(window.get(), Qt::Key_F11);
    EXPECT_FALSE(debug->isHidden());
}

TEST_F(WindowLayoutTest, HintsMarkTheSelectedPiecesTargetsAndAMoveClearsThem) {
    Open();
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, PointOf("h2"));
    const QList<int> hints = Board().Hints();
    EXPECT_EQ(hints.size(), 12);
    EXPECT_TRUE(hints.contains(Square("e2")));
    EXPECT_TRUE(hints.contains(Square("h9"))) << "the capture over the screen";
    Action("actViewMoveHints")->trigger();
    EXPECT_TRUE(Board().Hints().isEmpty()) << "switched off";
    Action("actViewMoveHints")->trigger();
    EXPECT_EQ(Board().Hints(), hints) << "switched on again, for the same selection";
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, PointOf("e2"));
    EXPECT_EQ(Moves(), QStringList{"h2e2"});
    EXPECT_TRUE(Board().Hints().isEmpty());
}

TEST_F(WindowLayoutTest, AKingInCheckIsMarkedOnTheBoardUntilTheCheckEnds) {
    Open();
    ASSERT_TRUE(window->Game().NewGameFromFen(QStringLiteral("3k5/9/9/9/9/9/9/9/9/4K3r w"), false));
    EXPECT_EQ(Board().CheckedSquare(), Square("e0"));
    for (const char* coords : {"e0", "e1"})
        QTest::mouseClick(&Board(), Qt::LeftButton, {}, PointOf(coords));
    ASSERT_EQ(Moves(), QStringList{"e0e1"});
    EXPECT_EQ(Board().CheckedSquare(), 0);
}

// A target the selected piece cannot go to is crossed out on the board for a moment; the
// piece stays selected and nothing is played.
TEST_F(WindowLayoutTest, AnIllegalTargetIsShownRefused) {
    Open();
    for (const char* coords : {"h2", "a1"})
        QTest::mouseClick(&Board(), Qt::LeftButton, {}, PointOf(coords));
    EXPECT_TRUE(Moves().isEmpty());
    EXPECT_EQ(window->Game().SelectedSquare(), Square("h2"));
    EXPECT_EQ(Board().RefusedSquare(), Square("a1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Board().RefusedSquare() == 0; }, 3000));
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, PointOf("e2"));
    EXPECT_EQ(Moves(), QStringList{"h2e2"});
    EXPECT_EQ(Board().RefusedSquare(), 0) << "a legal move is no refusal";
}

TEST_F(WindowLayoutTest, DraggedPiecesMoveUnderTheRulesOfAClick) {
    Open();
    Drag("h2", "h8"); // the cannon cannot go there without a screen to jump
    EXPECT_TRUE(Moves().isEmpty());
    Drag("h2", "e2");
    EXPECT_EQ(Moves(), QStringList{"h2e2"});
    const TccBoard::TPieceSquares& shown = Board().PieceSquares();
    EXPECT_NE(std::find(shown.begin(), shown.end(), Square("e2")), shown.end());
}

TEST_F(WindowLayoutTest, DragsThatOtherProgramsSynthesiseAreIgnoredLikeTheirClicks) {
    QFile ini(folder.filePath(QStringLiteral("lumoguicfg.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[engine]\nEngineFileName=/usr/games/fairy-stockfish\n");
    ini.close();
    Open();
    // The mouse really is where the piece is pressed, but not where it is let go.
    QCursor::setPos(Board().mapToGlobal(PointOf("b0")));
    Drag("b0", "c2");
    EXPECT_TRUE(Moves().isEmpty());
    Drag("b0", "c2", [&] { QCursor::setPos(Board().mapToGlobal(PointOf("c2"))); });
    EXPECT_EQ(Moves(), QStringList{"b0c2"});
}

} // namespace
