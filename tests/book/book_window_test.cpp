#include "book/book_move_model.h"
#include "book/frmeditbookmove.h"
#include "book/open_books.h"
#include "book_fixture.h"
#include "config/dmmain.h"
#include "engine/engine.h"
#include "game/gamecontroller.h"
#include "real_window.h"
#include "widgets/ccboard.h"
#include "widgets/ccresource.h"
#include "window/frmmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr int Square(const char* coords) {
    return 16 * (12 - (coords[1] - '0')) + (coords[0] - 'a' + 3);
}

// Runs answer on the next modal dialog as soon as it shows.
void WhenModal(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

// The real window over a program folder that holds a book made by the test.
class BookWindowTest : public ::testing::Test, protected TRealWindow {
protected:
    void SetUp() override { PrepareFolder(); }
    void Open() {
        OpenWindow();
        grid = window->findChild<QTableView*>(QStringLiteral("cxgvBookMove"));
        ASSERT_NE(grid, nullptr);
    }
    QString Text(int row, int column) const {
        return grid->model()->index(row, column).data().toString();
    }
    void Trigger(const char* name) const {
        QAction* action = window->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    QPoint PointOf(const char* coords) const {
        return window->Board()->PointOfSquare(Square(coords));
    }

    QTableView* grid = nullptr;
};

TEST_F(BookWindowTest, PanelShowsEditsDeletesAddsAndPlaysBookMoves) {
    const QString key = KeysOf(kStart).Own;
    MakeBook(folder.filePath(TOpenBooks::kGeneralFile),
             {{key, "h2e2", 10, 1, 5, 3, 2}, {key, "h0g2", 6, 1, 2, 1, 0}, {key, "c3c4", 4, 0}});
    Open();
    using M = TBookMoveModel;

    // The start position's book moves with their statistics.
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(Text(0, M::cxgcBookMoveChStr), QStringLiteral("炮二平五"));
    EXPECT_EQ(Text(0, M::cxgcBookMoveScore), QStringLiteral("10"));
    EXPECT_EQ(Text(0, M::cxgcBookMoveWin), QStringLiteral("5"));
    EXPECT_EQ(Text(0, M::cxgcBookMoveDraw), QStringLiteral("3"));
    EXPECT_EQ(Text(0, M::cxgcBookMoveLost), QStringLiteral("2"));
    EXPECT_EQ(Text(0, M::cxgcBookMoveEnable), QStringLiteral("Y"));
    EXPECT_EQ(Text(2, M::cxgcBookMoveChStr), QStringLiteral("兵七进一"));
    EXPECT_EQ(Text(2, M::cxgcBookMoveEnable), QStringLiteral("N"));
    for (int column :
         {M::cxgcBookMoveFlag, M::cxgcBookMoveFen, M::cxgcBookMove, M::cxgcBookRealMove})
        EXPECT_TRUE(grid->isColumnHidden(column)) << column;
    EXPECT_FALSE(grid->isColumnHidden(M::cxgcBookMoveEnable));
    EXPECT_EQ(grid->palette().color(QPalette::Base), QColor(181, 223, 214));
    auto* label = window->findChild<QLabel*>(QStringLiteral("openBookButton"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("综合开局库"));

    // An edit through the dialog changes the row, which moves to its place.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QString title;
    WhenModal([&title](QWidget* modal) {
        title = modal->windowTitle();
        modal->findChild<QSpinBox*>(QStringLiteral("edtScore"))->setValue(33);
        modal->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    Trigger("miEditBookMove");
    EXPECT_EQ(title, QStringLiteral("修改开局库着法"));
    EXPECT_EQ(Text(0, M::cxgcBookMoveChStr), QStringLiteral("马二进三"));
    EXPECT_EQ(Text(0, M::cxgcBookMoveScore), QStringLiteral("33"));

    // A delete, confirmed, removes the row.
    grid->setCurrentIndex(grid->model()->index(2, 0));
    QString question;
    WhenModal([&question](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        question = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    Trigger("miDeleteBookMove");
    EXPECT_EQ(question, QStringLiteral("确定要删除开局库着法 <兵七进一> 吗?"));
    ASSERT_EQ(grid->model()->rowCount(), 2);

    // A Ctrl-click on the board offers the move to the book instead of playing it.
    QString added;
    WhenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        added = modal->findChild<QLabel*>(QStringLiteral("lblMoveChStr"))->text();
        EXPECT_EQ(window->Board()->MoveTo(), Square("c4")) << "the offered move is marked";
        modal->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    QTest::mouseClick(window->Board(), Qt::LeftButton, {}, PointOf("c3"));
    QTest::mouseClick(window->Board(), Qt::LeftButton, Qt::ControlModifier, PointOf("c4"));
    EXPECT_EQ(title, QStringLiteral("增加开局库着发"));
    EXPECT_EQ(added, QStringLiteral("兵七进一"));
    EXPECT_EQ(window->Game().Position().LastIndex(), 0);
    EXPECT_EQ(window->Board()->MoveTo(), 0) << "only the source mark is left";
    ASSERT_EQ(grid->model()->rowCount(), 3);

    // The book file holds every change.
    {
        TOpenBooks reread;
        reread.OpenBooks(folder.filePath(TOpenBooks::kGeneralFile), folder.path());
        reread.LookupBookMoves(PositionOf(kStart));
        std::map<std::string, int> scores;
        for (const TBookMoveEntry& entry : reread.BookMoves())
            scores[MoveToCoord(entry.RealMove)] = entry.Score;
        EXPECT_EQ(scores, (std::map<std::string, int>{{"h0g2", 33}, {"h2e2", 10}, {"c3c4", 2}}));
    }

    // A double-click plays the row's move.
    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center()); // the first press
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(window->Game().Position().LastIndex(), 1);
    EXPECT_EQ(window->Game().Position().m_MoveList[1].CoordText, "h0g2");
}

TEST_F(BookWindowTest, MissingBookIsToldWithoutHoldingUpTheStart) {
    Open();
    auto* box = window->findChild<QMessageBox*>(QStringLiteral("bookOpenMessage"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("开局库文件op_book.obk不存在。"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("错误信息"));
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_FALSE(QFile::exists(folder.filePath(TOpenBooks::kGeneralFile)));
}

// The shipped book, copied from beside the executable as the build put it there: the window
// opens with it, and with the engine playing Black its first replies come from the book (no
// "go" goes out for them); once the book has no enabled move for Black, the engine searches.
TEST_F(BookWindowTest, EngineAsBlackRepliesFromTheShippedBookThenSearches) {
    const QString shipped = QStringLiteral(TESSALY_PROGRAM_DIR "/op_book.obk");
    const QString book = folder.filePath(TOpenBooks::kGeneralFile);
    ASSERT_TRUE(QFile::copy(shipped, book)) << "the build copies the book beside the program";
    Open();
    EXPECT_EQ(window->findChild<QMessageBox*>(QStringLiteral("bookOpenMessage")), nullptr);
    EXPECT_GT(grid->model()->rowCount(), 1) << "the start position's moves";
    QStringList sent;
    QObject::connect(&window->Engine(), &CEngine::LineSent,
                     [&sent](const QString& line) { sent << line; });
    const auto searched = [&sent] {
        return std::any_of(sent.begin(), sent.end(),
                           [](const QString& line) { return line.startsWith(u"go"); });
    };
    TGameController& game = window->Game();
    ASSERT_TRUE(window->findChild<QAction*>(QStringLiteral("actOwnBook"))->isChecked());
    game.actAiBlackExecute();

    // Our own reading of the book tells which replies it holds.
    TOpenBooks reader;
    ASSERT_EQ(reader.OpenBooks(book, folder.path()), QStringList());
    int bookReplies = 0;
    for (int turn = 0; turn < 40; ++turn) {
        TccPosition position = game.Position();
        ASSERT_EQ(position.m_Side, tcc::kRed);
        reader.LookupBookMoves(position);
        int red = reader.ChooseBookMove(position);
        if (red == 0) { // Red leaves the book: any legal move
            TLegalMoves moves;
            position.GenerateLegalMoves(moves);
            ASSERT_GT(moves.Count, 0);
            red = moves.Moves[0];
        }
        sent.clear();
        game.ccBoardSelectSquare(tcc::MoveSrc(red));
        game.ccBoardSelectSquare(tcc::MoveDst(red));
        const int played = position.LastIndex() + 1;
        ASSERT_EQ(game.Position().LastIndex(), played);
        position = game.Position();
        reader.LookupBookMoves(position);
        const int reply = reader.ChooseBookMove(position);
        if (reply == 0) {
            EXPECT_TRUE(QTest::qWaitFor(searched, 10000)) << "the engine searches";
            break;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return game.Position().LastIndex() == played + 1; },
                                    10000));
        EXPECT_EQ(tcc::MoveCode(game.Position().m_MoveList[size_t(played + 1)].SrcSq,
                                game.Position().m_MoveList[size_t(played + 1)].DstSq),
                  reply);
        EXPECT_FALSE(searched()) << sent.join(u'|').toStdString();
        ++bookReplies;
    }
    EXPECT_GE(bookReplies, 4) << "the book serves Black's first several replies";
    EXPECT_TRUE(searched());
}

// With 变化开局 on, the engine draws its book reply by score afresh in each game, so games open
// differently; off, every game gets the same best reply.
TEST_F(BookWindowTest, VarietyMakesTheEngineOpenDifferentlyFromGameToGame) {
    const QString after = KeysOf(kAfterCannon).Own;
    MakeBook(folder.filePath(TOpenBooks::kGeneralFile),
             {{KeysOf(kStart).Own, "h2e2", 10}, {after, "h9g7", 50}, {after, "b9c7", 50}});
    Open();
    TGameController& game = window->Game();
    // Black's book replies to h2e2 over some new games, each reply with how often it came.
    const auto replies = [&](int games) {
        std::map<std::string, int> seen;
        for (int g = 0; g < games; ++g) {
            game.NewGameFromFen(TGameController::StartFen(), true);
            game.actAiBlackExecute();
            game.ccBoardSelectSquare(Square("h2"));
            game.ccBoardSelectSquare(Square("e2"));
            if (!QTest::qWaitFor([&] { return game.Position().LastIndex() == 2; }, 10000)) {
                ADD_FAILURE() << "no reply in game " << g;
                break;
            }
            const THistoryMove& reply = game.Position().m_MoveList[2];
            ++seen[MoveToCoord(tcc::MoveCode(reply.SrcSq, reply.DstSq))];
        }
        return seen;
    };
    const std::map<std::string, int> off = replies(6);
    EXPECT_EQ(off.size(), 1u) << "the same best reply in every game";
    Trigger("actBookVariety");
    // Both moves weigh the same: 24 games all drawing one of them happens once in 8 million.
    const std::map<std::string, int> on = replies(24);
    for (const auto& [move, count] : on)
        EXPECT_TRUE(move == "b9c7" || move == "h9g7") << move << " is no book move";
    EXPECT_EQ(on.size(), 2u) << "games open differently";
}

// 开局库 opens a book file chosen in the file dialog as the general book, names it at the top of
// the panel, keeps the choice for the next start, and closes it again.
TEST_F(BookWindowTest, ABookFileChosenInTheMenuIsUsedAndKept) {
    const QString key = KeysOf(kStart).Own;
    MakeBook(folder.filePath(TOpenBooks::kGeneralFile), {{key, "h2e2", 10}});
    QDir(folder.path()).mkpath(QStringLiteral("mine"));
    const QString mine = folder.filePath(QStringLiteral("mine/my.obk"));
    MakeBook(mine, {{key, "b0c2", 10}, {key, "h0g2", 3}});
    Open();
    auto* label = window->findChild<QLabel*>(QStringLiteral("lblBooks"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("op_book.obk"));
    QStringList menus;
    for (const QAction* menu : window->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus.indexOf(QStringLiteral("开局库(&B)")), menus.indexOf(QStringLiteral("引擎(&E)")) + 1)
        << menus.join(u' ').toStdString();
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(mine);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    Trigger("actOpenGeneralBook");
    EXPECT_EQ(label->text(), QStringLiteral("my.obk"));
    EXPECT_TRUE(label->statusTip().contains(mine));
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(Text(0, TBookMoveModel::cxgcBookMoveChStr), QStringLiteral("马八进七"))
        << "the chosen book's rows";

    Open(); // the next start
    label = window->findChild<QLabel*>(QStringLiteral("lblBooks"));
    EXPECT_EQ(label->text(), QStringLiteral("my.obk"));
    EXPECT_EQ(window->findChild<QMessageBox*>(QStringLiteral("bookOpenMessage")), nullptr);
    Trigger("actCloseGeneralBook");
    EXPECT_EQ(label->text(), QStringLiteral("没有开局库"));
    Open();
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblBooks"))->text(),
              QStringLiteral("op_book.obk"))
        << "closed, the program's own book comes back at the next start";
}

// "制作开局库" sits in the file menu after the game information, is offered only while the
// engine is idle, and opens the maker.
TEST_F(BookWindowTest, MakeBookIsInTheFileMenuWhileTheEngineIsIdle) {
    Open();
    QMenu* file = nullptr;
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>())
        if (menu->title() == QStringLiteral("文件(&F)"))
            file = menu;
    ASSERT_NE(file, nullptr);
    QStringList names;
    for (QAction* action : file->actions())
        names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    const qsizetype at = names.indexOf(QStringLiteral("actMakeBook"));
    ASSERT_GT(at, 1) << names.join(u' ').toStdString();
    EXPECT_EQ(names.mid(at - 2, 4), (QStringList{QStringLiteral("actEditQipuInfo"), QStringLiteral("|"),
                                                 QStringLiteral("actMakeBook"), QStringLiteral("|")}));
    EXPECT_EQ(names.last(), QStringLiteral("actFileExit"));
    QAction* make = file->actions()[at];
    Q_EMIT file->aboutToShow();
    EXPECT_TRUE(make->isEnabled());

    QString title;
    WhenModal([&title](QWidget* modal) {
        title = modal->windowTitle();
        modal->findChild<QPushButton*>(QStringLiteral("btnQuit"))->click();
    });
    make->trigger();
    EXPECT_EQ(title, QStringLiteral("制作开局库"));

    window->Game().actAiRedExecute(); // no book here: the engine searches for Red
    ASSERT_EQ(window->Game().ThinkState(), TThinkState::Thinking);
    Q_EMIT file->aboutToShow();
    EXPECT_FALSE(make->isEnabled());
}

} // namespace
