#include "config/dmmain.h"
#include "modal_answers.h"
#include "qt_printers.h"
#include "real_window.h"
#include "records/branch_question.h"
#include "records/frmeditposition.h"
#include "records/frmeditqipuinfo.h"
#include "records/frmgotomove.h"
#include "records/gamerecord_view.h"
#include "records/movelist_dock.h"
#include "records/record_actions.h"
#include "records/record_files.h"
#include "widgets/ccboard.h"
#include "widgets/ccbox.h"
#include "widgets/ccresource.h"
#include "window/frmmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int Square(const char* coords) {
    return 16 * (12 - (coords[1] - '0')) + (coords[0] - 'a' + 3);
}

// Where a square is drawn on a board, at whatever size the board is shown.
QPoint PointOf(const TccBoard& board, int square) {
    return board.PointOfSquare(square);
}

template <class T> T& Child(QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (child == nullptr)
        throw std::runtime_error(std::string("no child ") + name);
    return *child;
}

// The real window over a fresh program folder, with the real pictures and Fairy-Stockfish.
class RecordsWindowTest : public ::testing::Test, protected TRealWindow {
protected:
    void SetUp() override {
        PrepareFolder();
        OpenWindow();
    }
    void TearDown() override {
        EXPECT_EQ(answers.Pending(), 0) << "a dialog that was expected never showed";
        if (window)
            window->close();
    }

    void Play(std::initializer_list<const char*> moves) {
        for (const char* move : moves) {
            QTest::mouseClick(window->Board(), Qt::LeftButton, {},
                              PointOf(*window->Board(), Square(move)));
            QTest::mouseClick(window->Board(), Qt::LeftButton, {},
                              PointOf(*window->Board(), Square(move + 2)));
        }
    }
    QAction& Action(const char* name) { return Child<QAction>(*window, name); }
    const TccPosition& Game() { return window->Game().Position(); }
    QString MoveListText() { return window->Records().Dock()->MoveListBox()->toPlainText(); }
    QString InfoCell(int row) {
        return window->Records().Dock()->GameInfoGrid()->model()->index(row, 1).data().toString();
    }
    void Key(int key) { QTest::keyClick(window->Board(), Qt::Key(key)); }

    TModalAnswers answers;
};

TEST_F(RecordsWindowTest, MoveListFollowsTheGameAndNavigatesByCommandsKeysAndClicks) {
    EXPECT_FALSE(Action("actFirstMove").isEnabled()) << "nothing to navigate yet";
    Play({"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7"});
    ASSERT_EQ(Game().LastIndex(), 6);
    EXPECT_EQ(MoveListText(), QStringLiteral("   1. 炮二平五  马８进７     2. 马二进三  车９平８\n"
                                             "   3. 车一平二  马２进３"));
    EXPECT_EQ(Action("actGotoMove").iconText(), QStringLiteral("006/006"));
    EXPECT_FALSE(Action("actNextMove").isEnabled());

    Action("actPreFiveMove").trigger();
    EXPECT_EQ(Game().m_CurIndex, 1);
    EXPECT_EQ(window->Board()->MoveTo(), Square("e2"));
    EXPECT_FALSE(Action("actPreFiveMove").isEnabled());
    EXPECT_TRUE(Action("actNextFiveMove").isEnabled());
    EXPECT_EQ(Action("actGotoMove").iconText(), QStringLiteral("001/006"));
    Action("actNextMove").trigger();
    EXPECT_EQ(Game().m_CurIndex, 2);

    // Keys on the board.
    window->Board()->setFocus();
    Key(Qt::Key_End);
    EXPECT_EQ(Game().m_CurIndex, 6);
    Key(Qt::Key_Left);
    EXPECT_EQ(Game().m_CurIndex, 5);
    Key(Qt::Key_Home);
    EXPECT_EQ(Game().m_CurIndex, 0);
    EXPECT_EQ(window->Board()->MoveFrom(), 0);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Game().m_CurIndex, 5);
    Key(Qt::Key_Right);
    EXPECT_EQ(Game().m_CurIndex, 6);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Game().m_CurIndex, 1);
    for (int slot = 16; slot < 48; ++slot)
        ASSERT_EQ(window->Board()->PieceSquares()[slot], Game().m_MoveList[1].Pieces[slot]);

    // A click on the third move of the list goes there.
    QPlainTextEdit* list = window->Records().Dock()->MoveListBox();
    const TMoveListText& text = window->Records().View().MoveList();
    QTextCursor cursor(list->document());
    cursor.setPosition(text.Span(3).MoveStart + 2);
    const QPoint point = list->cursorRect(cursor).center() + QPoint(2, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    EXPECT_EQ(Game().m_CurIndex, 3);
    ASSERT_EQ(list->extraSelections().size(), 1);
    EXPECT_EQ(list->extraSelections()[0].cursor.selectedText(), QStringLiteral("马二进三"));

    // "到某一步".
    answers.Next<TfrmGotoMove>([](TfrmGotoMove& dialog) {
        Child<QSpinBox>(dialog, "edtMoveId").setValue(4);
        Child<QAbstractButton>(dialog, "btnOk").click();
    });
    Action("actGotoMove").trigger();
    EXPECT_EQ(answers.Pending(), 0);
    EXPECT_EQ(Game().m_CurIndex, 4);

    // A move from here, told to overwrite, cuts the rest of the game and the list with it.
    answers.Next<TBranchQuestion>(
        [](TBranchQuestion& question) { question.OverwriteButton()->click(); });
    Play({"c3c4"});
    EXPECT_EQ(answers.Pending(), 0);
    EXPECT_EQ(Game().LastIndex(), 5);
    EXPECT_EQ(MoveListText(), QStringLiteral("   1. 炮二平五  马８进７     2. 马二进三  车９平８\n"
                                             "   3. 兵七进一"));
    EXPECT_FALSE(Action("actNextMove").isEnabled());

    // With the engine playing a side there is no navigation.
    Action("actAiRed").trigger();
    EXPECT_FALSE(Action("actPreMove").isEnabled());
    window->Board()->setFocus();
    Key(Qt::Key_Home);
    EXPECT_EQ(Game().m_CurIndex, 5);
}

TEST_F(RecordsWindowTest, GameInformationIsEditedInItsDialogAndShownInTheGrid) {
    Play({"h2e2"});
    EXPECT_EQ(InfoCell(0), QString());
    EXPECT_EQ(InfoCell(2), QStringLiteral("*"));
    answers.Next<TfrmEditQipuInfo>([](TfrmEditQipuInfo& dialog) {
        EXPECT_TRUE(Child<QRadioButton>(dialog, "rbUnknow").isChecked());
        Child<QLineEdit>(dialog, "edtRed").setText(QStringLiteral("  张三 "));
        Child<QLineEdit>(dialog, "edtBlack").setText(QStringLiteral("李四"));
        Child<QLineEdit>(dialog, "edtEvent").setText(QStringLiteral("友谊赛"));
        Child<QRadioButton>(dialog, "rbDraw").setChecked(true);
        Child<QAbstractButton>(dialog, "btnOk").click();
    });
    Action("actEditQipuInfo").trigger();
    EXPECT_EQ(InfoCell(0), QStringLiteral("张三"));
    EXPECT_EQ(InfoCell(1), QStringLiteral("李四"));
    EXPECT_EQ(InfoCell(2), QStringLiteral("1/2-1/2"));
    EXPECT_EQ(Game().m_Event, "友谊赛");
    EXPECT_EQ(Game().LastIndex(), 1) << "the moves stay";

    // Cancel changes nothing; a double click on the grid opens the same dialog.
    answers.Next<TfrmEditQipuInfo>([](TfrmEditQipuInfo& dialog) {
        EXPECT_TRUE(Child<QRadioButton>(dialog, "rbDraw").isChecked());
        EXPECT_EQ(Child<QLineEdit>(dialog, "edtRed").text(), QStringLiteral("张三"));
        Child<QLineEdit>(dialog, "edtRed").setText(QStringLiteral("王五"));
        Child<QAbstractButton>(dialog, "btnCancel").click();
    });
    QTableView* grid = window->Records().Dock()->GameInfoGrid();
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    // Sent straight to the grid: the offscreen window's routing of a double click is not the
    // subject here.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, cell.center(), grid->viewport()->mapToGlobal(cell.center()),
                          Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
        QApplication::sendEvent(grid->viewport(), &event);
    }
    EXPECT_EQ(answers.Pending(), 0) << "the double click opened the dialog";
    EXPECT_EQ(InfoCell(0), QStringLiteral("张三"));
}

TEST_F(RecordsWindowTest, PositionEditorStartsANewGameAndRefusesAKinglessSide) {
    Play({"h2e2"});
    // First attempt: the red king is taken off; "确定" refuses and the dialog stays.
    bool refused = false, stayedOpen = false;
    answers.Next<TfrmEditPosition>([&](TfrmEditPosition& dialog) {
        Child<QAbstractButton>(dialog, "btnClearPosition").click();
        QTest::mouseClick(dialog.Board(), Qt::RightButton, {},
                          PointOf(*dialog.Board(), Square("e0")));
        answers.Next<QMessageBox>([&](QMessageBox& box) {
            refused = box.text().contains(QStringLiteral("帅"));
            box.accept();
        });
        Child<QAbstractButton>(dialog, "btnOk").click();
        stayedOpen = dialog.isVisible();
        // Put the king back from the box, pass the move to Black and accept.
        const int half = BoardGeometry(dialog.Box()->BoardSize()).pitch / 2;
        QTest::mouseClick(dialog.Box(), Qt::LeftButton, {},
                          dialog.Box()->SlotPoint(16) + QPoint(half, half));
        QTest::mouseClick(dialog.Board(), Qt::LeftButton, {},
                          PointOf(*dialog.Board(), Square("f0")));
        Child<QGroupBox>(dialog, "cxrgPlayer").findChildren<QRadioButton*>().at(1)->click();
        Child<QAbstractButton>(dialog, "btnOk").click();
    });
    Action("actEditPosition").trigger();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Game().GetFen(), "3k5/9/9/9/9/9/9/9/9/5K3 b");
    EXPECT_EQ(Game().LastIndex(), 0);
    EXPECT_TRUE(Action("actReverseBoard").isChecked()) << "Black to move plays from the bottom";
    // No move; two bare kings end the game at once, and the list says why.
    EXPECT_EQ(MoveListText().trimmed(), QStringLiteral("双方均无进攻子力，和棋"));

    // The board's pop-up menu offers the editor too.
    ASSERT_NE(window->Board()->PopupMenu(), nullptr);
    EXPECT_TRUE(window->Board()->PopupMenu()->actions().contains(&Action("actEditPosition")));
}

// An annotated record, as a new user would meet it: its comments and variations are in the list,
// a variation's move is reached by a click and left by a key, and playing a different move adds
// a variation of its own.
TEST_F(RecordsWindowTest, AnAnnotatedRecordShowsItsTreeAndGrowsByAVariation) {
    const QString path = folder.filePath(QStringLiteral("annotated.pgn"));
    QFile record(path);
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write(QStringLiteral("[Event \"讲解\"]\n\n{开局讲解}\n1. 炮二平五 {中炮} 马８进７ "
                                "(1... 马２进３ 2. 马二进三) 2. 马二进三 车９平８ *\n")
                     .toUtf8());
    record.close();
    ASSERT_TRUE(window->Files().OpenRecord(path));
    ASSERT_EQ(Game().LastIndex(), 4);
    EXPECT_EQ(window->Game().Tree().NodeCount(), 7);
    const QString list = MoveListText();
    EXPECT_TRUE(list.contains(QStringLiteral("开局讲解"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("中炮"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("(1... 马２进３ 2. 马二进三)"))) << list.toStdString();

    // A click on the variation's first move goes there.
    QPlainTextEdit* box = window->Records().Dock()->MoveListBox();
    const TMoveNode* side = window->Game().Tree().Root()->MainChild()->Children[1].get();
    const TMoveListText::TEntrySpan* span = window->Records().View().MoveList().SpanOf(side);
    ASSERT_NE(span, nullptr);
    QTextCursor cursor(box->document());
    cursor.setPosition(span->MoveStart + 2);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                      box->cursorRect(cursor).center() + QPoint(2, 0));
    EXPECT_EQ(window->Game().CurrentNode(), side);
    EXPECT_EQ(Game().m_MoveList[2].ChineseText, "马２进３");
    EXPECT_EQ(Game().LastIndex(), 3) << "the history is the variation's line";
    ASSERT_EQ(box->extraSelections().size(), 1);
    EXPECT_EQ(box->extraSelections()[0].cursor.selectedText(), QStringLiteral("马２进３"));
    EXPECT_TRUE(Action("actLeaveVariation").isEnabled());

    // Up leaves the variation, Down enters it again.
    window->Board()->setFocus();
    Key(Qt::Key_Up);
    EXPECT_EQ(Game().m_CurIndex, 1);
    EXPECT_TRUE(window->Game().CurrentNode()->OnMainLine());
    EXPECT_EQ(Game().LastIndex(), 4);
    Key(Qt::Key_Down);
    EXPECT_EQ(window->Game().CurrentNode(), side);
    EXPECT_EQ(Action("actEnterVariation").shortcut(), QKeySequence(Qt::Key_Down))
        << "the key is shown in the menu";

    // A different move at the main line's second move, kept as a variation.
    Key(Qt::Key_Up);
    Key(Qt::Key_Right);
    ASSERT_EQ(Game().m_CurIndex, 2);
    answers.Next<TBranchQuestion>(
        [](TBranchQuestion& question) { question.VariationButton()->click(); });
    Play({"c3c4"});
    EXPECT_EQ(answers.Pending(), 0);
    EXPECT_EQ(window->Game().Tree().NodeCount(), 8);
    EXPECT_EQ(Game().m_MoveList.back().ChineseText, "兵七进一");
    EXPECT_TRUE(MoveListText().contains(QStringLiteral("(2. 兵七进一)")))
        << MoveListText().toStdString();

    // A comment and a NAG for it, from the menu "棋谱".
    answers.Next<QInputDialog>([](QInputDialog& dialog) {
        dialog.setTextValue(QStringLiteral("稳健"));
        dialog.accept();
    });
    Action("actEditComment").trigger();
    Action("actNag3").trigger();
    EXPECT_EQ(window->Game().CurrentNode()->Comment, "稳健");
    EXPECT_TRUE(MoveListText().contains(QStringLiteral("(2. 兵七进一!!")))
        << MoveListText().toStdString();
    EXPECT_TRUE(MoveListText().contains(QStringLiteral("稳健")));
    EXPECT_TRUE(Action("actNag3").isChecked());

    // Saved while the variation is shown, the whole tree is written and comes back.
    const TMoveTree before = window->Game().Tree().Clone();
    const QString copy = folder.filePath(QStringLiteral("copy.pgn"));
    ASSERT_TRUE(window->Files().SaveRecord(copy));
    ASSERT_TRUE(window->Files().OpenRecord(copy));
    EXPECT_TRUE(SameTree(*window->Game().Tree().Root(), *before.Root()));
    EXPECT_TRUE(window->Game().CurrentNode()->OnMainLine());
    EXPECT_EQ(Game().LastIndex(), 4) << "the main line is the game";
}

} // namespace
