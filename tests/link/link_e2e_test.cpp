#include "../records/modal_answers.h"
#include "link/frmeditconfig.h"
#include "link/frmviewconfig.h"
#include "link/link_board.h"
#include "link/link_control.h"
#include "link/x11_display.h"
#include "link/x11_input.h"
#include "link/x11_screen.h"
#include "link_e2e_desktop.h"
#include "message_boxes.h"
#include "outside_board_process.h"
#include "qt_printers.h"
#include "real_window.h"
#include "records/record_loader.h"
#include "widgets/mini_board.h"
#include "x11_session.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>
#include <ostream>

namespace {

const QString kEngine = QStringLiteral("/usr/games/fairy-stockfish");
const QString kCaption = QStringLiteral("对弈乙");
const QString kScheme = QStringLiteral("对弈乙方案");
const QString kStartBoard =
    QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR ");
constexpr int kPlies = 30;
constexpr QPoint kOrigin(30, 30);
// Where the windows go on the 1280 x 1024 screen, so that none covers the outside board.
constexpr QPoint kOutsideAt(10, 10);
constexpr QPoint kMainAt(500, 0);
constexpr QPoint kManagerAt(500, 580);
constexpr QPoint kEditorAt(800, 580);

struct TEndToEndCase {
    const char* name;
    int pitch;
    bool redTop;
    int animateFrames; // 0: moves jump
    bool arena;        // "自动打擂" links and presses the outside window's buttons
};

void PrintTo(const TEndToEndCase& run, std::ostream* out) {
    *out << run.name;
}

QString ShownBoard(const TMiniBoard::TCodes& codes) {
    TLinkBoard board;
    board.Codes = codes;
    return BoardToFen(board);
}

// The whole program on a real X server with a window manager: a scheme calibrated with the
// editor's spy, dragged by the pointer over the outside window of tests/fixtures; then linked in
// automatic mode, Fairy-Stockfish plays a whole game through that window's board against the
// window's own engine, and the link ends when the window closes.
class LinkEndToEndTest : public ::testing::TestWithParam<TEndToEndCase> {
protected:
    void SetUp() override {
        const QString desktop = qEnvironmentVariable(kLinkDesktopVariable);
        if (desktop.isEmpty())
            GTEST_SKIP() << qgetenv(kLinkDesktopMissingVariable).toStdString();
        if (!QFileInfo(kEngine).isExecutable())
            GTEST_SKIP() << "no Fairy-Stockfish at " << kEngine.toStdString();
        QString why;
        ASSERT_TRUE(session.Join(desktop, why)) << why.toStdString();
        display = std::make_unique<TX11Display>(desktop.toLatin1());
        screen = std::make_unique<TX11Screen>(*display);
        input = std::make_unique<TX11Input>(*display);
        real.PrepareFolder();
        // The shipped book, as an installed program has it.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSALY_PROGRAM_DIR "/op_book.obk"),
                                real.folder.filePath(QStringLiteral("op_book.obk"))));
    }

    QAction* Action(const char* name) const {
        return real.window->findChild<QAction*>(QLatin1String(name));
    }
    QStringList BoardArgs() const {
        const auto text = [](QPoint point) {
            return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
        };
        return {"--pitch",   QString::number(GetParam().pitch),
                "--origin",  text(kOrigin),
                "--at",      text(kOutsideAt),
                "--caption", kCaption};
    }

    // Moves a top-level widget and waits until the window manager has put it there.
    static void Place(QWidget& widget, QPoint topLeft) {
        widget.move(topLeft);
        EXPECT_TRUE(QTest::qWaitFor([&] { return widget.pos() == topLeft; }, 3000));
        QTest::qWait(100);
    }

    // As the user does: presses on the spy icon, drags it over the outside board's top-left
    // intersection and lets go there.
    void DragSpy(TfrmEditConfig& editor, TLinkWindow board, QPoint boardPoint) {
        const QRect boardRect = screen->WindowRect(board).value_or(QRect());
        ASSERT_FALSE(boardRect.isEmpty());
        const QPoint target = boardRect.topLeft() + boardPoint;
        const QPoint spy = editor.imgSpy->mapToGlobal(editor.imgSpy->rect().center());
        input->MoveCursor(spy);
        QTest::qWait(50);
        ASSERT_TRUE(
            input->Button(editor.winId(), editor.mapFromGlobal(spy), true, TClickWay::Sent));
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.Editor().Spying(); }, 3000));
        for (int step = 1; step <= 10; ++step) {
            input->MoveCursor(spy + (target + QPoint(6, 6) - spy) * step / 10);
            QTest::qWait(30);
        }
        // Resting on the intersection: the spy calibrates where it stops.
        input->MoveCursor(target + QPoint(1, 1));
        QTest::qWait(150);
        input->MoveCursor(target);
        QTest::qWait(150);
        ASSERT_TRUE(input->Button(board, boardPoint, false, TClickWay::Sent));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.Editor().Spying(); }, 3000));
    }

    // Calibrates a scheme through "方案管理" on an outside window showing the start position with
    // red at the bottom, and checks it with the manager's connection test.
    void CalibrateScheme() {
        TOutsideBoardProcess calibration;
        ASSERT_TRUE(calibration.Start(session, BoardArgs()));
        const TLinkWindow board = screen->WindowAt(session.ClientOf(calibration.Window()).center());
        ASSERT_NE(board, 0u);
        TModalAnswers answers;
        QString takenTitle;
        TMiniBoard::TCodes calibrated{}, tested{};
        TConnConfig record;
        answers.Next<TfrmViewConfig>([&](TfrmViewConfig& manager) {
            Place(manager, kManagerAt);
            answers.Next<TfrmEditConfig>([&](TfrmEditConfig& editor) {
                Place(editor, kEditorAt);
                DragSpy(editor, board, kOrigin);
                takenTitle = editor.edtHwndCaption->text();
                calibrated = editor.MiniBoard->Codes();
                record = editor.Editor().Record();
                editor.edtProjName->setText(kScheme);
                editor.edtHwndCaption->setText(kCaption);
                editor.btnOk->click();
            });
            manager.btnAdd->click();
            manager.btnConnect->click();
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return ShownBoard(manager.MiniBoard->Codes()) == kStartBoard; }, 5000));
            tested = manager.MiniBoard->Codes();
            manager.btnDisconnect->click();
            manager.btnQuit->click();
        });
        Action("actConnectManage")->trigger();
        ASSERT_EQ(answers.Pending(), 0);
        EXPECT_EQ(takenTitle, kCaption + QStringLiteral(" 空闲")) << "the spied window's title";
        EXPECT_EQ(record.square_width, GetParam().pitch - 1);
        EXPECT_EQ(ShownBoard(calibrated), kStartBoard) << "the editor's mini board";
        EXPECT_EQ(ShownBoard(tested), kStartBoard) << "the manager's connection test";
        ASSERT_TRUE(calibration.Close(session));
    }

    void ChooseScheme() {
        auto* schemes = real.window->findChild<QMenu*>(QStringLiteral("dxbsiSelectConfig"));
        ASSERT_NE(schemes, nullptr);
        for (QAction* entry : schemes->actions()) {
            if (entry->text() == kScheme)
                entry->trigger();
        }
        ASSERT_EQ(real.window->Link().SchemeName(), kScheme);
    }

    void PressOutsideButton(TLinkWindow top, const QString& title) {
        TLinkWindow button = 0;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                button = screen->FindDescendant(top, title);
                return button != 0 && screen->IsEnabled(button);
            },
            5000))
            << title.toStdString();
        const QRect rect = screen->WindowRect(button).value_or(QRect());
        const QPoint middle(rect.width() / 2, rect.height() / 2);
        ASSERT_TRUE(input->Button(button, middle, true, TClickWay::Posted));
        ASSERT_TRUE(input->Button(button, middle, false, TClickWay::Posted));
    }

    // The moves of a game, as "h2e2".
    static QStringList MovesOf(const TccPosition& game) {
        QStringList moves;
        for (std::size_t i = 1; i < game.m_MoveList.size(); ++i)
            moves << QString::fromStdString(game.m_MoveList[i].CoordText);
        return moves;
    }
    QStringList RecordedMoves() const { return MovesOf(real.window->Game().Position()); }

    // For the README: the program following the outside window, and the manager's mini board
    // reading that window live. Only when TESSALY_LINK_SHOT names a file; taken once the game is
    // over and the boards stand still.
    void TakeShot() {
        const QString file = qEnvironmentVariable("TESSALY_LINK_SHOT");
        if (file.isEmpty())
            return;
        TfrmViewConfig manager(real.dm->LinkConnectionName(), *screen, kScheme);
        manager.show();
        Place(manager, kManagerAt);
        manager.btnConnect->click();
        QTest::qWait(600);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(file));
        manager.btnDisconnect->click();
    }

    TX11Session session;
    std::unique_ptr<TX11Display> display;
    std::unique_ptr<TX11Screen> screen;
    std::unique_ptr<TX11Input> input;
    TRealWindow real;
};

TEST_P(LinkEndToEndTest, EnginePlaysAWholeGameThroughTheOutsideWindow) {
    const TEndToEndCase& run = GetParam();
    TMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(real.OpenWindow());
    real.window->FormShow({QStringLiteral("tessaly")}); // as at start-up: the auto-save follows
    // Linking waits for the test, not for the arena's retry timer.
    if (Action("dxBarAutoButton")->isChecked())
        Action("dxBarAutoButton")->trigger();
    ASSERT_FALSE(real.window->Link().ConnectTimer().isActive());

    Place(*real.window, kMainAt);
    ASSERT_NO_FATAL_FAILURE(CalibrateScheme());
    ASSERT_NO_FATAL_FAILURE(ChooseScheme());
    EXPECT_TRUE(Action("actAutoMode")->isChecked());

    TOutsideBoardProcess outside;
    QStringList args =
        BoardArgs() +
        QStringList{"--engine", kEngine, "--reply", "50", "--max-plies", QString::number(kPlies)};
    if (run.redTop)
        args << "--red-top"
             << "--side"
             << "black";
    if (run.animateFrames > 0)
        args << "--animate" << QString::number(run.animateFrames);
    ASSERT_TRUE(outside.Start(session, args));

    // The engine plays the side at the bottom of the outside board; red moves first.
    if (run.arena) {
        Action("dxBarAutoButton")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return real.window->Link().IsActive(); }, 5000));
    } else {
        Action(run.redTop ? "actConnectBlackFirst" : "actConnectRedFirst")->trigger();
        ASSERT_TRUE(real.window->Link().IsActive());
        if (run.redTop) {
            ASSERT_NO_FATAL_FAILURE(PressOutsideButton(outside.Window(), QStringLiteral("加入")));
            ASSERT_NO_FATAL_FAILURE(PressOutsideButton(outside.Window(), QStringLiteral("开始")));
        }
    }
    ASSERT_TRUE(Action("actDisconnect")->isEnabled());
    ASSERT_FALSE(Action("actConnectRedFirst")->isEnabled());

    QStringList played;
    QString lastFen;
    while (played.size() < kPlies) {
        const QString line = outside.WaitForLine(QStringLiteral("move "), 30000);
        ASSERT_FALSE(line.isEmpty()) << "the game stopped after " << played.size()
                                     << " plies: " << played.join(' ').toStdString();
        played << line.section(QLatin1Char(' '), 1, 1);
        lastFen = line.section(QLatin1Char(' '), 2);
    }
    // Every move of both sides reached the program's game, in order.
    if (run.arena) {
        // The arena starts the next game at once; the game followed went to the log folder.
        ASSERT_FALSE(outside.WaitForLine(QStringLiteral("over")).isEmpty());
        ASSERT_FALSE(outside.WaitForLine(QStringLiteral("game "), 15000).isEmpty());
        const QDir log(real.folder.filePath(QStringLiteral("log")));
        // Archived games sit beside last.pgn, the game being played.
        const auto archives = [&] {
            QStringList names = log.entryList({QStringLiteral("*.pgn")});
            names.removeAll(QStringLiteral("last.pgn"));
            return names;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return !archives().isEmpty(); }, 10000));
        ASSERT_EQ(archives().size(), 1) << archives().join(u' ').toStdString();
        TccPosition archived;
        ASSERT_TRUE(LoadRecordFile(log.filePath(archives()[0]), archived).Ok);
        EXPECT_EQ(MovesOf(archived), played);
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return RecordedMoves().size() >= kPlies; }, 15000))
            << RecordedMoves().join(' ').toStdString();
        EXPECT_EQ(RecordedMoves().mid(0, kPlies), played);
        EXPECT_EQ(QString::fromStdString(real.window->Game().Position().GetFenAt(kPlies)), lastFen);
        TakeShot();
    }
    EXPECT_EQ(real.window->Link().IsActive(), true);

    ASSERT_TRUE(outside.Close(session));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !real.window->Link().IsActive(); }, 5000));
    EXPECT_TRUE(Action("actConnectRedFirst")->isEnabled());
    EXPECT_TRUE(Action("actConnectBlackFirst")->isEnabled());
    EXPECT_FALSE(Action("actDisconnect")->isEnabled());
    for (const TMessageBoxes::TSeen& box : boxes.Seen)
        ADD_FAILURE() << "message box: " << box.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Boards, LinkEndToEndTest,
                         ::testing::Values(TEndToEndCase{"Pitch36", 36, false, 0, false},
                                           TEndToEndCase{"Pitch48RedTop", 48, true, 0, false},
                                           TEndToEndCase{"Pitch40Animated", 40, false, 8, false},
                                           TEndToEndCase{"Pitch44RedTopArena", 44, true, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
