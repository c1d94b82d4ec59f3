#include "config/dmmain.h"
#include "program_copy.h"
#include "x11_session.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kMainTitle = QStringLiteral("Tessaly");
const QString kClockTitle = QStringLiteral("时间信息");

// The real program on a private X server under a real window manager, where frames, stacking
// and iconified windows exist (the offscreen platform has none of them).
class WindowManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        session = std::make_unique<TX11Session>();
        if (!session->Start(unavailable))
            session.reset();
    }
    static void TearDownTestSuite() { session.reset(); }

    void SetUp() override {
        if (!session)
            GTEST_SKIP() << unavailable.toStdString();
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(CopyProgram(folder.path()));
        // The windows are found by their Chinese titles, whatever the system's language.
        QFile ini(folder.filePath(QStringLiteral("lumoguicfg.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[view]\nLanguage=zh\n");
        ini.close();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), session->DisplayName());
    }
    void TearDown() override {
        for (QProcess* process : started) {
            process->kill();
            process->waitForFinished(5000);
            delete process;
        }
    }
    QProcess* Start(const QStringList& arguments = {}) {
        auto* process = new QProcess;
        started.push_back(process);
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(folder.path());
        process->start(folder.filePath(QStringLiteral("tessaly")), arguments);
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }
    // A window that the window manager has framed and placed, and that stays where it is.
    unsigned long SettledWindow(QProcess* process, const QString& title) {
        const unsigned long window = session->WaitForWindow(process->processId(), title);
        if (window == 0)
            return 0;
        QRect last;
        for (int i = 0; i < 100 && session->FrameOf(window) != last; ++i) {
            last = session->FrameOf(window);
            QTest::qWait(100);
        }
        return window;
    }
    void CloseAndWait(QProcess* process, unsigned long window) {
        session->Close(window);
        ASSERT_TRUE(process->waitForFinished(15000)) << "the window did not close";
        EXPECT_EQ(process->exitCode(), 0);
    }
    // Row 1001 of the location table: left, top, width, height.
    QRect SavedPlacement() const {
        QRect rect;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "placement");
            db.setDatabaseName(folder.filePath(QStringLiteral("config2.bin")));
            EXPECT_TRUE(db.open());
            QSqlQuery row(db);
            row.exec(QStringLiteral("SELECT int1, int2, int3, int4 FROM location WHERE id = 1001"));
            if (row.next())
                rect = QRect(row.value(0).toInt(), row.value(1).toInt(), row.value(2).toInt(),
                             row.value(3).toInt());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("placement"));
        return rect;
    }

    static inline std::unique_ptr<TX11Session> session;
    static inline QString unavailable;
    QTemporaryDir runtime, folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::vector<QProcess*> started;
};

TEST_F(WindowManagerTest, WindowReopensWhereItWasClosed) {
    QRect frames[3], clients[3], saved[3];
    for (int run = 0; run < 3; ++run) {
        QProcess* program = Start();
        const unsigned long window = SettledWindow(program, kMainTitle);
        ASSERT_NE(window, 0u) << "run " << run;
        frames[run] = session->FrameOf(window);
        clients[run] = session->ClientOf(window);
        CloseAndWait(program, window);
        saved[run] = SavedPlacement();
    }
    const QRect screen = session->ScreenRect();
    EXPECT_EQ(clients[0].size(), QSize(screen.width() * 3 / 4, screen.height() * 3 / 4))
        << "three quarters of the screen at the first start (no panels take any of it here)";
    EXPECT_NE(frames[0], clients[0]) << "no frame: the window manager is not at work";
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(saved[run], clients[run]) << "run " << run << " saved another rectangle";
        EXPECT_EQ(frames[run], frames[0]) << "run " << run << " moved";
    }
}

TEST_F(WindowManagerTest, MaximisedAndAlwaysOnTopComeBackOverTheNormalBounds) {
    QProcess* program = Start();
    const unsigned long window = SettledWindow(program, kMainTitle);
    ASSERT_NE(window, 0u);
    const QRect normal = session->ClientOf(window);
    session->Maximize(window);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return session->ClientOf(window).width() > normal.width() + 100; }, 10000))
        << "the window manager did not maximise the window";
    CloseAndWait(program, window);
    EXPECT_EQ(SavedPlacement(), normal) << "the normal bounds are kept while maximised";
    {
        TdmMain dm(folder.path());
        dm.DataModuleCreate();
        EXPECT_EQ(dm.Location().MainState, 2);
        dm.Location().AlwaysOnTop = true;
        ASSERT_EQ(dm.Save(*dm.RestoreLayout(TdmMain::kBarLayoutId),
                          *dm.RestoreLayout(TdmMain::kDockLayoutId)),
                  std::nullopt);
    }

    QProcess* again = Start();
    const unsigned long reopened = SettledWindow(again, kMainTitle);
    ASSERT_NE(reopened, 0u);
    EXPECT_TRUE(session->HasState(reopened, "_NET_WM_STATE_MAXIMIZED_VERT"));
    EXPECT_TRUE(session->HasState(reopened, "_NET_WM_STATE_MAXIMIZED_HORZ"));
    EXPECT_TRUE(session->HasState(reopened, "_NET_WM_STATE_ABOVE")) << "always on top";
    CloseAndWait(again, reopened);
    EXPECT_EQ(SavedPlacement(), normal) << "and still kept after a maximised run";
}

TEST_F(WindowManagerTest, ClockPanelOpensAboveItsWindowAndOnTheScreen) {
    {
        // A panel last seen on a screen that is gone, far right and below.
        TdmMain dm(folder.path());
        dm.DataModuleCreate();
        dm.Location().ClockPanelVisible = true;
        dm.Location().ClockPanelLeft = 3000;
        dm.Location().ClockPanelTop = 2500;
        ASSERT_EQ(dm.Save({}, {}), std::nullopt);
    }
    QProcess* program = Start();
    const unsigned long main = SettledWindow(program, kMainTitle);
    const unsigned long panel = SettledWindow(program, kClockTitle);
    ASSERT_NE(main, 0u);
    ASSERT_NE(panel, 0u) << "the clock panel was not shown";
    EXPECT_EQ(session->TransientFor(panel), main) << "a tool window of the main window";
    const QList<unsigned long> stacking = session->Stacking();
    EXPECT_GT(stacking.indexOf(panel), stacking.indexOf(main)) << "opened behind the window";
    const QRect shown = session->FrameOf(panel);
    EXPECT_TRUE(session->ScreenRect().contains(shown))
        << "off the screen at " << shown.x() << "," << shown.y();
    CloseAndWait(program, main);

    QProcess* again = Start();
    const unsigned long mainAgain = SettledWindow(again, kMainTitle);
    const unsigned long panelAgain = SettledWindow(again, kClockTitle);
    ASSERT_NE(panelAgain, 0u);
    EXPECT_EQ(session->FrameOf(panelAgain), shown) << "the panel did not come back where it was";
    ASSERT_NE(mainAgain, 0u);
    // A session that ends closes the program in order; the open panel stays open next time.
    again->terminate();
    ASSERT_TRUE(again->waitForFinished(15000));
    TdmMain dm(folder.path());
    dm.DataModuleCreate();
    EXPECT_TRUE(dm.Location().ClockPanelVisible) << "closing at a signal closed the panel first";
}

TEST_F(WindowManagerTest, SecondStartBringsTheFirstWindowBack) {
    QProcess* first = Start();
    const unsigned long window = SettledWindow(first, kMainTitle);
    ASSERT_NE(window, 0u);
    session->Iconify(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->IsIconic(window); }, 10000));

    QProcess* second = Start();
    ASSERT_TRUE(second->waitForFinished(10000)) << "a second start must still exit";
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !session->IsIconic(window); }, 10000))
        << "the first window stayed minimised";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Its own dialogs and panels (a message about a missing book) stay above it.
            const QList<unsigned long> stacking = session->Stacking();
            return !stacking.isEmpty() &&
                   (stacking.last() == window || session->TransientFor(stacking.last()) == window);
        },
        5000))
        << "the first window is not on top";
    CloseAndWait(first, window);
}

// A record double-clicked in a file manager while the program runs: the second start hands it
// to the first window, which opens it (its title names it) and comes back.
TEST_F(WindowManagerTest, SecondStartWithARecordOpensItInTheFirstWindow) {
    QProcess* first = Start();
    const unsigned long window = SettledWindow(first, kMainTitle);
    ASSERT_NE(window, 0u);
    session->Iconify(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->IsIconic(window); }, 10000));
    QTemporaryDir records;
    const QString record = records.filePath(QStringLiteral("对局 1.pgn"));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("1. 炮二平五 马８进７\n").toUtf8());
    file.close();

    QProcess* second = Start({record});
    ASSERT_TRUE(second->waitForFinished(10000)) << "a second start must still exit";
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_NE(session->WaitForWindow(first->processId(), QStringLiteral("对局 1.pgn"), 10000), 0u)
        << "the first window did not open the record";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !session->IsIconic(window); }, 10000))
        << "the first window stayed minimised";
    CloseAndWait(first, window);
}

} // namespace
