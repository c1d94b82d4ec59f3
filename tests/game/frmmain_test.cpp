#include "config/dmmain.h"
#include "game/frmmain.h"
#include "game/main_actions.h"
#include "qt_printers.h"
#include "widgets/ccbackground.h"
#include "widgets/ccboard.h"
#include "widgets/ccresource.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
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
    QPoint PointOf(const char* coords) const {
        const TBoardGeometry& geometry = BoardGeometry(window->Board()->BoardSize());
        const int square = Square(coords);
        const TPointI point = geometry.Intersection((square & 15) - 3, (square >> 4) - 3);
        return {point.x, point.y};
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
    ASSERT_TRUE(window->FormCreate());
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
    EXPECT_EQ(game.Position().LastIndex(), 0);
    EXPECT_EQ(board->MoveFrom(), 0);

    window->close();
    TdmMain reread(folder.path());
    reread.DataModuleCreate();
    EXPECT_TRUE(reread.Existed()) << "closing wrote the location rows";
}

TEST_F(MainWindowTest, ViewChoicesAreShownAndComeBackAtTheNextStart) {
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\n");
    Open();
    ASSERT_TRUE(window->FormCreate());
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
    ASSERT_TRUE(window->FormCreate());
    EXPECT_EQ(window->Board()->BoardSize(), TBoardSize::bsLarge);
    EXPECT_TRUE(window->Board()->Reverse());
    EXPECT_TRUE(Action("actViewBgThree")->isChecked());
    EXPECT_TRUE(Action("actLargeBoard")->isChecked());
}

TEST_F(MainWindowTest, SyntheticClicksAreIgnoredUnlessAllowed) {
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\n");
    Open();
    ASSERT_TRUE(window->FormCreate());
    window->show();
    TccBoard* board = window->Board();
    QCursor::setPos(board->mapToGlobal(QPoint(1, 1)));
    QTest::mouseClick(board, Qt::LeftButton, {}, PointOf("h2h2"));
    EXPECT_EQ(window->Game().SelectedSquare(), 0) << "a click where the cursor is not";
    QCursor::setPos(board->mapToGlobal(PointOf("h2h2")));
    QTest::mouseClick(board, Qt::LeftButton, {}, PointOf("h2h2"));
    EXPECT_EQ(window->Game().SelectedSquare(), Square("h2"));
}

TEST_F(MainWindowTest, AFailedSaveAtCloseIsShown) {
    WriteSettings("EngineFileName=/usr/games/fairy-stockfish\n");
    Open();
    ASSERT_TRUE(window->FormCreate());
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

TEST_F(MainWindowTest, MissingEngineIsReported) {
    WriteSettings("EngineFileName=/nonexistent/engine\n");
    Open();
    EXPECT_FALSE(window->FormCreate());
}

} // namespace
