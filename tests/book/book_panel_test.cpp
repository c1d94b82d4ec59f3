#include "book/book_panel.h"
#include "book/sqlite_file.h"
#include "book_fixture.h"
#include "scripted_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <sqlite3.h>

namespace {

// Answers the panel's dialogs as a user would, and remembers what was asked.
class TAnswers : public IBookPrompts {
public:
    bool EditBookMove(TBookMoveStruct& record, bool adding) override {
        Edits.push_back({record, adding});
        if (!Ok)
            return false;
        if (WhileAsked)
            WhileAsked();
        if (Change)
            Change(record);
        return true;
    }
    bool Confirm(const QString& question) override {
        Questions << question;
        if (WhileAsked)
            WhileAsked();
        return Yes;
    }

    std::vector<std::pair<TBookMoveStruct, bool>> Edits;
    QStringList Questions;
    std::function<void(TBookMoveStruct&)> Change;
    std::function<void()> WhileAsked; // what happens while a dialog is open
    bool Ok = true;
    bool Yes = true;
};

// A game against the scripted engine with the panel plugged in over a general book.
class BookPanelTest : public ::testing::Test {
protected:
    void Open(const std::vector<TStoredRow>& rows) {
        ASSERT_TRUE(folder.isValid());
        MakeBook(folder.filePath(TOpenBooks::kGeneralFile), rows);
        ASSERT_EQ(panel.OpenBooks(folder.path()), QStringList());
        panel.RefreshBookPanel();
    }
    // The grid's moves in coordinates, top to bottom.
    std::vector<std::string> GridMoves() const {
        std::vector<std::string> moves;
        for (int row = 0; row < panel.Model().rowCount(); ++row)
            moves.push_back(MoveToCoord(panel.Model().Row(row).RealMove));
        return moves;
    }
    int RowOf(const char* coords) const {
        for (int row = 0; row < panel.Model().rowCount(); ++row)
            if (panel.Model().Row(row).RealMove == Move(coords))
                return row;
        return -1;
    }
    QString Cell(int row, int column) const {
        return panel.Model().data(panel.Model().index(row, column)).toString();
    }

    QTemporaryDir folder;
    TScriptedGame t;
    TAnswers answers;
    mutable TBookPanel panel{t.game, answers};
    const QString start = KeysOf(kStart).Own;
    const QString cannon = KeysOf(kAfterCannon).Own;
};

// The engine's reply comes from the book, played from the event loop with no search; once the
// book has nothing, the engine searches.
TEST_F(BookPanelTest, EngineRepliesFromTheBookThroughTheEventLoop) {
    Open({{cannon, "b9c7", 2}, {cannon, "h9g7", 4}});
    t.game.SetOwnBook(true);
    t.game.actAiBlackExecute();
    t.Click("h2e2");
    const QStringList sent = t.wire.Take();
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u'|').toStdString();
    EXPECT_EQ(t.game.Position().LastIndex(), 1) << "not played inside the turn";
    QCoreApplication::processEvents();
    ASSERT_EQ(t.game.Position().LastIndex(), 2);
    EXPECT_EQ(t.game.Position().m_MoveList[2].CoordText, "h9g7") << "the higher score";
    t.Click("h0g2");
    const QStringList search = t.wire.Take();
    ASSERT_EQ(search.size(), 2) << "no book row for this position";
    EXPECT_TRUE(search[1].startsWith(QStringLiteral("go ")));
}

TEST_F(BookPanelTest, OwnBookOffTheEngineAlwaysSearches) {
    Open({{cannon, "h9g7", 4}});
    t.game.SetOwnBook(false);
    t.game.actAiBlackExecute();
    t.Click("h2e2");
    const QStringList sent = t.wire.Take();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[1].startsWith(QStringLiteral("go ")));
    EXPECT_EQ(GridMoves(), std::vector<std::string>{"h9g7"}) << "the panel still shows the book";
}

TEST_F(BookPanelTest, GridShowsTheRowsSortedWithTheirStatistics) {
    QSignalSpy captions(&panel, &TBookPanel::TypeCaptionChanged);
    Open({{start, "h2e2", 10, 1, 4, 2, 1},
          {start, "b2e2", 20, 0},
          {start, "h0g2", 5, 2},
          {start, "c3c4", 12, 1, 6, 0, 0}});
    EXPECT_EQ(GridMoves(), (std::vector<std::string>{"h0g2", "c3c4", "h2e2", "b2e2"}))
        << "enabled first by value, then by score";
    const int row = RowOf("h2e2");
    using M = TBookMoveModel;
    EXPECT_EQ(Cell(row, M::cxgcBookMoveChStr), QStringLiteral("炮二平五"));
    EXPECT_EQ(Cell(row, M::cxgcBookMoveScore), QStringLiteral("10"));
    EXPECT_EQ(Cell(row, M::cxgcBookMoveWin), QStringLiteral("4"));
    EXPECT_EQ(Cell(row, M::cxgcBookMoveDraw), QStringLiteral("2"));
    EXPECT_EQ(Cell(row, M::cxgcBookMoveLost), QStringLiteral("1"));
    EXPECT_EQ(Cell(row, M::cxgcBookMoveFen), start);
    EXPECT_EQ(Cell(row, M::cxgcBookMove), QString::number(Move("h2e2")));
    EXPECT_EQ(Cell(row, M::cxgcBookMoveEnable), QStringLiteral("Y"));
    EXPECT_EQ(Cell(RowOf("h0g2"), M::cxgcBookMoveEnable), QStringLiteral("N")) << "value 2";
    EXPECT_EQ(Cell(RowOf("b2e2"), M::cxgcBookMoveEnable), QStringLiteral("N"));
    EXPECT_EQ(panel.Model().headerData(0, Qt::Horizontal).toString(), QStringLiteral("开局库着法"));
    EXPECT_EQ(panel.Model().headerData(M::cxgcBookMoveEnable, Qt::Horizontal).toString(),
              QStringLiteral("允许"));
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.last()[0].toString(), QStringLiteral("综合开局库"));
}

// An edit writes the stored row and shows the new numbers at once (the row takes its place
// in the order); the engine's list keeps the old values until the next lookup.
TEST_F(BookPanelTest, EditChangesTheRowAndTheBook) {
    Open({{start, "h2e2", 10}, {start, "h0g2", 12}});
    answers.Ok = false;
    panel.miEditBookMoveClick(RowOf("h2e2"));
    ASSERT_EQ(answers.Edits.size(), 1u);
    EXPECT_FALSE(answers.Edits[0].second);
    EXPECT_EQ(answers.Edits[0].first.MoveText, QStringLiteral("炮二平五"));
    EXPECT_EQ(answers.Edits[0].first.Score, 10);
    EXPECT_EQ(panel.Model().Row(RowOf("h2e2")).Score, 10) << "cancel changes nothing";

    answers.Ok = true;
    answers.Change = [](TBookMoveStruct& r) {
        r.Score = 50;
        r.Win = 9;
        r.Draw = 8;
        r.Lost = 7;
    };
    panel.miEditBookMoveClick(RowOf("h2e2"));
    EXPECT_EQ(GridMoves(), (std::vector<std::string>{"h2e2", "h0g2"}));
    const TBookMoveEntry& shown = panel.Model().Row(0);
    EXPECT_EQ(std::tie(shown.Score, shown.Win, shown.Draw, shown.Lost),
              std::make_tuple(50, 9, 8, 7));
    EXPECT_EQ(panel.Books().EnabledBookMoves()[0].Score, 10) << "no new lookup";
    panel.RefreshBookPanel();
    EXPECT_EQ(panel.Books().BookMoves()[0].Score, 50) << "the book holds the new values";
    panel.miEditBookMoveClick(7);
    EXPECT_EQ(answers.Edits.size(), 2u) << "no row, no dialog";
}

TEST_F(BookPanelTest, DeleteRemovesTheStoredMirroredRow) {
    const QString left = KeysOf(kKnightLeft).Own;
    Open({{left, "h2e2", 10}, {left, "h0g2", 3}});
    ASSERT_TRUE(t.game.NewGameFromFen(QLatin1String(kKnightRight), true));
    ASSERT_EQ(GridMoves(), (std::vector<std::string>{"b2e2", "b0c2"}));
    answers.Yes = false;
    panel.miDeleteBookMoveClick(0);
    ASSERT_EQ(answers.Questions,
              QStringList{QStringLiteral("确定要删除开局库着法 <炮八平五> 吗?")});
    EXPECT_EQ(panel.Model().rowCount(), 2);
    answers.Yes = true;
    panel.miDeleteBookMoveClick(0);
    EXPECT_EQ(GridMoves(), std::vector<std::string>{"b0c2"});
    EXPECT_FALSE(panel.Books().HasBookMove(t.game.Position(), Move("b2e2")));
}

// Ctrl with a legal move offers it to the book through the dialog; a move already there (or
// its mirror image) is refused, and an illegal move does nothing. The move is never played.
TEST_F(BookPanelTest, CtrlClickAddsAMoveThroughTheDialog) {
    Open({{start, "h0g2", 3}});
    QSignalSpy errors(&panel, &TBookPanel::ErrorRaised);
    QSignalSpy offered(&panel, &TBookPanel::MoveOffered);
    answers.Change = [](TBookMoveStruct& r) { r.Score = 9; };
    t.Click("h2e2", true);
    ASSERT_EQ(answers.Edits.size(), 1u);
    const TBookMoveStruct& asked = answers.Edits[0].first;
    EXPECT_TRUE(answers.Edits[0].second);
    EXPECT_EQ(asked.MoveText, QStringLiteral("炮二平五"));
    EXPECT_EQ(std::tie(asked.Score, asked.Win, asked.Draw, asked.Lost, asked.Enable),
              std::make_tuple(2, 1, 0, 0, 1));
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0][1].toInt(), tcc::MoveDst(Move("h2e2")));
    EXPECT_EQ(t.game.Position().LastIndex(), 0) << "the move is not played";
    EXPECT_EQ(t.game.SelectedSquare(), tcc::MoveSrc(Move("h2e2"))) << "the piece stays selected";
    EXPECT_EQ(GridMoves(), (std::vector<std::string>{"h2e2", "h0g2"}));
    EXPECT_EQ(panel.Model().Row(0).Score, 9);

    t.game.ccBoardSelectSquare(tcc::MoveSrc(Move("b2e2")));
    t.game.ccBoardSelectSquare(tcc::MoveDst(Move("b2e2")), true);
    EXPECT_EQ(answers.Edits.size(), 1u);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0][0].toString(), QStringLiteral("开局库已经有该着法!"));

    t.game.ccBoardSelectSquare(tcc::MoveSrc(Move("h2h8")));
    t.game.ccBoardSelectSquare(tcc::MoveDst(Move("h2h8")), true);
    EXPECT_EQ(answers.Edits.size(), 1u);
    EXPECT_EQ(errors.size(), 1);

    answers.Ok = false;
    t.Click("c3c4", true);
    EXPECT_EQ(answers.Edits.size(), 2u);
    EXPECT_EQ(panel.Model().rowCount(), 2) << "cancel adds nothing";
}

TEST_F(BookPanelTest, DoubleClickWhileTheEngineThinksStopsItAndPlaysTheRow) {
    Open({{cannon, "b9c7", 2}});
    t.game.actAiBlackExecute();
    t.Click("h2e2");
    ASSERT_EQ(t.wire.Take().size(), 2);
    ASSERT_EQ(t.game.ThinkState(), TThinkState::Thinking);
    ASSERT_EQ(GridMoves(), std::vector<std::string>{"b9c7"});
    panel.cxgvBookMoveCellDblClick(0);
    EXPECT_EQ(t.wire.Take(), QStringList{QStringLiteral("stop")});
    ASSERT_EQ(t.game.Position().LastIndex(), 2);
    EXPECT_EQ(t.game.Position().m_MoveList[2].CoordText, "b9c7");
    t.Engine("bestmove h9g7");
    EXPECT_EQ(t.game.Position().LastIndex(), 2) << "the late answer is ignored";
    EXPECT_EQ(t.game.IgnoreTimes(), 0);
}

// An edit or delete goes to the book the row was read from, also when a lookup while the dialog
// is open (the engine's move with 自动开局库 on) made another book answer.
TEST_F(BookPanelTest, WritesGoToTheBookTheRowCameFrom) {
    ASSERT_TRUE(folder.isValid());
    MakeBook(folder.filePath(TOpenBooks::kRedFile), {{start, "h0g2", 10}, {start, "c3c4", 4}});
    Open({{start, "h2e2", 20}, {cannon, "b9c7", 5}});
    panel.SetBookAuto(true);
    ASSERT_EQ(GridMoves(), (std::vector<std::string>{"h0g2", "c3c4"})) << "the Red book";
    answers.WhileAsked = [&] { panel.RefreshPanel(PositionOf(kAfterCannon)); };
    answers.Change = [](TBookMoveStruct& r) { r.Score = 77; };
    QSignalSpy errors(&panel, &TBookPanel::ErrorRaised);
    panel.miEditBookMoveClick(RowOf("h0g2"));
    panel.RefreshPanel(PositionOf(kStart));
    panel.miDeleteBookMoveClick(RowOf("c3c4"));
    EXPECT_EQ(errors.size(), 0);

    panel.RefreshPanel(PositionOf(kStart));
    EXPECT_EQ(GridMoves(), std::vector<std::string>{"h0g2"}) << "c3c4 deleted from the Red book";
    EXPECT_EQ(panel.Model().Row(0).Score, 77);
    panel.SetBookAuto(false);
    EXPECT_EQ(GridMoves(), std::vector<std::string>{"h2e2"});
    EXPECT_EQ(panel.Model().Row(0).Score, 20) << "the general book is untouched";
}

// An edit or delete that finds its row gone (another program changed the book) is an error for
// the user, never a silent success.
TEST_F(BookPanelTest, AWriteThatChangesNoRowIsAnError) {
    Open({{start, "h2e2", 20}});
    const auto removeRows = [&] {
        TSqliteFile other;
        ASSERT_EQ(other.Open(folder.filePath(TOpenBooks::kGeneralFile), SQLITE_OPEN_READWRITE),
                  SQLITE_OK);
        ASSERT_EQ(other.Exec("DELETE FROM obk"), SQLITE_OK);
    };
    QSignalSpy errors(&panel, &TBookPanel::ErrorRaised);
    answers.WhileAsked = removeRows;
    panel.miEditBookMoveClick(0);
    panel.miDeleteBookMoveClick(0);
    ASSERT_EQ(errors.size(), 2);
    for (const QList<QVariant>& error : errors)
        EXPECT_TRUE(error[0].toString().contains(QStringLiteral("已经没有这个着法")))
            << error[0].toString().toStdString();
}

// A book locked by another program is told at the top of the panel, not in a box, and asked
// again at the next lookup; the top line names the books in use.
TEST_F(BookPanelTest, ABusyBookIsToldInThePanelTitle) {
    Open({{start, "h2e2", 20}});
    EXPECT_EQ(panel.Title(), QStringLiteral("op_book.obk"));
    EXPECT_EQ(panel.Tip(), QDir::toNativeSeparators(folder.filePath(TOpenBooks::kGeneralFile)));
    QSignalSpy errors(&panel, &TBookPanel::ErrorRaised);
    QSignalSpy notices(&panel, &TBookPanel::NoticeChanged);
    TSqliteFile other;
    ASSERT_EQ(other.Open(folder.filePath(TOpenBooks::kGeneralFile), SQLITE_OPEN_READWRITE),
              SQLITE_OK);
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    panel.RefreshBookPanel();
    EXPECT_EQ(panel.Title(),
              QStringLiteral("op_book.obk - op_book.obk正被其他程序使用, 下一步再查"));
    EXPECT_EQ(panel.Model().rowCount(), 0);
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    panel.RefreshBookPanel();
    EXPECT_EQ(panel.Title(), QStringLiteral("op_book.obk"));
    EXPECT_EQ(GridMoves(), std::vector<std::string>{"h2e2"});
    EXPECT_EQ(notices.size(), 2) << "told, then cleared";
    EXPECT_EQ(errors.size(), 0);
    panel.CloseBooks();
    EXPECT_EQ(panel.Title(), QStringLiteral("没有开局库"));
}

// A new game empties the grid even when no book serves its side to move (the grid otherwise
// keeps the last lookup): here only the Red book is open and the new game has Black to move.
TEST_F(BookPanelTest, NewGameEmptiesTheGridWhenNoBookServesTheSideToMove) {
    ASSERT_TRUE(folder.isValid());
    MakeBook(folder.filePath(TOpenBooks::kRedFile), {{start, "h2e2", 10}});
    panel.Books().SetBookAuto(true);
    EXPECT_EQ(panel.OpenBooks(folder.path()).size(), 1) << "the missing general book";
    panel.RefreshBookPanel();
    ASSERT_EQ(GridMoves(), std::vector<std::string>{"h2e2"});
    ASSERT_TRUE(t.game.NewGameFromFen(QString::fromLatin1(kAfterCannon), true));
    EXPECT_EQ(panel.Model().rowCount(), 0);
    ASSERT_TRUE(t.game.NewGameFromFen(QString::fromLatin1(kStart), true));
    EXPECT_EQ(GridMoves(), std::vector<std::string>{"h2e2"}) << "the Red book answers again";
}

} // namespace
