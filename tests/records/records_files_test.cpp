#include "config/dmmain.h"
#include "modal_answers.h"
#include "qt_printers.h"
#include "real_window.h"
#include "records/branch_question.h"
#include "records/frmeditqipuinfo.h"
#include "records/frmgamelist.h"
#include "records/game_list_model.h"
#include "records/movelist_dock.h"
#include "records/record_actions.h"
#include "records/record_files.h"
#include "records/record_loader.h"
#include "widgets/ccresource.h"
#include "window/frmmain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QStringEncoder>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A short tournament-style record in GB18030 with CRLF, as other programs write them.
QByteArray ShortRecord() {
    const QString text = QStringLiteral(
        "[Game \"Chinese Chess\"]\r\n[Event \"友谊赛\"]\r\n[Red \"张三\"]\r\n[Black \"李四\"]\r\n"
        "[Result \"0-1\"]\r\n\r\n1. 炮二平五  马８进７\r\n2. 马二进三  车９平８\r\n"
        "3. 车一平二  马２进３\r\n4. 兵七进一\r\n");
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

// The real window over a fresh program folder, with the real pictures and Fairy-Stockfish.
class RecordFilesTest : public ::testing::Test, protected TRealWindow {
protected:
    void SetUp() override {
        PrepareFolder();
        QFile record(Path("game.pgn"));
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        record.write(ShortRecord());
        record.close();
        Open();
    }
    void TearDown() override {
        EXPECT_EQ(answers.Pending(), 0) << "a dialog that was expected never showed";
        if (window)
            window->close();
    }
    void Open() { OpenWindow(); }
    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }
    QAction& Action(const char* name) { return *window->findChild<QAction*>(QLatin1String(name)); }
    const TccPosition& Game() { return window->Game().Position(); }
    QStringList Moves() {
        QStringList moves;
        for (int i = 1; i <= Game().LastIndex(); ++i)
            moves << QString::fromStdString(Game().m_MoveList[size_t(i)].CoordText);
        return moves;
    }
    QString InfoCell(int row) {
        return window->Records().Dock()->GameInfoGrid()->model()->index(row, 1).data().toString();
    }
    QString MoveListText() { return window->Records().Dock()->MoveListBox()->toPlainText(); }
    // The games archived in the log folder, each as the coordinates of its moves.
    QStringList ArchivedGames() {
        QStringList games;
        const QDir log(dm->LogFolder());
        for (const QString& name : log.entryList({QStringLiteral("*.pgn")}, QDir::Files)) {
            if (name == QStringLiteral("last.pgn"))
                continue;
            TccPosition game;
            EXPECT_TRUE(LoadPgnFile(log.filePath(name), game).Ok) << name.toStdString();
            QStringList moves;
            for (int i = 1; i <= game.LastIndex(); ++i)
                moves << QString::fromStdString(game.m_MoveList[size_t(i)].CoordText);
            games << moves.join(u' ');
        }
        return games;
    }
    // Plays a move on the board by its two squares, as clicks do.
    void Play(int from, int to) {
        window->Game().ccBoardSelectSquare(from);
        window->Game().ccBoardSelectSquare(to);
    }
    // The text of the next message box, which is answered.
    void ExpectMessage(QString& shown) {
        answers.Next<QMessageBox>([&shown](QMessageBox& box) {
            shown = box.text();
            box.accept();
        });
    }

    TModalAnswers answers;
};

const QStringList kShortGame{"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7", "c3c4"};

TEST_F(RecordFilesTest, OpensEditsSavesAsAndReopensTheSameGame) {
    answers.Next<QFileDialog>([this](QFileDialog& dialog) {
        dialog.selectFile(Path("game.pgn"));
        static_cast<QDialog&>(dialog).accept();
    });
    Action("actFileOpen").trigger();
    EXPECT_EQ(Moves(), kShortGame);
    EXPECT_EQ(Game().m_CurIndex, 7);
    EXPECT_EQ(InfoCell(0), QStringLiteral("张三"));
    EXPECT_EQ(InfoCell(1), QStringLiteral("李四"));
    EXPECT_EQ(InfoCell(2), QStringLiteral("0-1"));
    EXPECT_TRUE(MoveListText().startsWith(QStringLiteral("   1. 炮二平五  马８进７")));
    EXPECT_EQ(window->Files().SaveFileName(), Path("game.pgn"));

    Action("actPreMove").trigger();
    Action("actPreMove").trigger();
    EXPECT_EQ(Game().m_CurIndex, 5);
    Action("actNextMove").trigger();
    EXPECT_EQ(Game().m_CurIndex, 6);

    answers.Next<TfrmEditQipuInfo>([](TfrmEditQipuInfo& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("edtRed"))->setText(QStringLiteral("王五"));
        dialog.findChild<QRadioButton*>(QStringLiteral("rbWin"))->setChecked(true);
        dialog.accept();
    });
    Action("actEditQipuInfo").trigger();
    EXPECT_EQ(InfoCell(0), QStringLiteral("王五"));

    answers.Next<QFileDialog>([this](QFileDialog& dialog) {
        // The dialog selects its initial file again once its folder is listed, in a thread;
        // the name typed into its edit just before accepting is the one it takes.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        dialog.selectFile(Path("copy"));
        name->setText(Path("copy"));
        static_cast<QDialog&>(dialog).accept();
    });
    Action("actFileSaveAs").trigger();
    ASSERT_TRUE(QFile::exists(Path("copy.pgn"))) << "the default extension is added";
    EXPECT_EQ(window->Files().SaveFileName(), Path("copy.pgn"));

    Action("actFileNew").trigger();
    EXPECT_EQ(Game().LastIndex(), 0);
    EXPECT_TRUE(window->Files().SaveFileName().isEmpty());
    ASSERT_TRUE(window->Files().OpenRecord(Path("copy.pgn")));
    EXPECT_EQ(Moves(), kShortGame);
    EXPECT_EQ(Game().m_Red, "王五");
    EXPECT_EQ(Game().m_Black, "李四");
    EXPECT_EQ(Game().m_Event, "友谊赛");
    EXPECT_EQ(Game().m_Result, "1-0");
}

TEST_F(RecordFilesTest, ABadRecordIsRefusedWithItsMessageAndTheGameStays) {
    window->Files().OpenRecord(Path("game.pgn"));
    QFile bad(Path("bad.pgn"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("[Event \"x\"]\r\n\r\n1. nothing here\r\n");
    bad.close();
    QString shown;
    answers.Next<QMessageBox>([&shown](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    EXPECT_FALSE(window->Files().OpenRecord(Path("bad.pgn")));
    EXPECT_EQ(shown,
              QStringLiteral("文件(%1)不是有效的pgn文件,或者着法列表为空。").arg(Path("bad.pgn")));
    EXPECT_EQ(Moves(), kShortGame);
}

// Pasting a position after opening a record is a new game in every step: the next save asks for
// a name instead of writing over the record, and the game that was in the auto-save file is kept
// in the log folder, as it is by the new-game command.
TEST_F(RecordFilesTest, EveryNewGameKeepsTheLastOneAndPastingAPositionLeavesTheRecordAlone) {
    window->FormShow({QStringLiteral("tessaly")});
    ASSERT_TRUE(window->Files().OpenRecord(Path("game.pgn")));
    const QByteArray record = ShortRecord();
    QApplication::clipboard()->setText(QStringLiteral("3k5/9/9/9/9/9/9/9/4R4/4K4 b"));
    Action("actPastePosition").trigger();
    EXPECT_EQ(Game().GetFenAt(0), "3k5/9/9/9/9/9/9/9/4R4/4K4 b");
    EXPECT_TRUE(window->Files().SaveFileName().isEmpty());
    EXPECT_EQ(InfoCell(0), QString()) << "no names from the record";
    EXPECT_TRUE(Action("actReverseBoard").isChecked()) << "black, to move, plays from the bottom";
    EXPECT_EQ(ArchivedGames(), QStringList{kShortGame.join(u' ')});

    answers.Next<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    Action("actFileSave").trigger();
    QFile onDisk(Path("game.pgn"));
    ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly));
    EXPECT_EQ(onDisk.readAll(), record);

    // Moves of a new game, then another new game: the moves are kept; a game without moves
    // leaves nothing behind.
    Action("actFileNew").trigger();
    Play(0xC4, 0xA5); // b0c2
    Play(0x3A, 0x59); // h9g7
    Action("actFileNew").trigger();
    Action("actFileNew").trigger();
    QStringList expected{kShortGame.join(u' '), QStringLiteral("b0c2 h9g7")};
    QStringList archived = ArchivedGames();
    archived.sort();
    expected.sort();
    // The set-up position without moves is a game of its own too.
    expected.insert(0, QString());
    EXPECT_EQ(archived, expected);
}

// A game cut at a move that cannot be played opens as far as it goes, with a message that says
// how far; the file stays as it was.
TEST_F(RecordFilesTest, ACutRecordOpensWithAMessageThatSaysWhereItWasCut) {
    const QByteArray bytes =
        QStringLiteral("1. 炮二平五 马８进７\n2. 马二进三 车９进４\n3. 车一平二\n").toUtf8();
    QFile cut(Path("cut.pgn"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes);
    cut.close();
    QString shown;
    ExpectMessage(shown);
    ASSERT_TRUE(window->Files().OpenRecord(Path("cut.pgn")));
    EXPECT_EQ(Moves(), (QStringList{"h2e2", "h9g7", "h0g2"}));
    EXPECT_EQ(shown, QStringLiteral(
                         "棋谱(%1)只读入了3步着法:第4步\"车９进４\"不合规则,以后的着法没有读入。"
                         "文件没有改动。")
                         .arg(Path("cut.pgn")));
    ASSERT_TRUE(cut.open(QIODevice::ReadOnly));
    EXPECT_EQ(cut.readAll(), bytes);
}

// The title names the record and marks it while it has changes that are not saved; saving says
// where in the status bar. A record handed over by a second start opens like the open command.
TEST_F(RecordFilesTest, TheTitleNamesTheRecordAndMarksUnsavedChanges) {
    const QString plainTitle = window->windowTitle();
    window->Files().OpenHandedRecord(Path("game.pgn"));
    EXPECT_EQ(Moves(), kShortGame);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("game.pgn[*]"));
    EXPECT_FALSE(window->isWindowModified());
    Play(0x65, 0x75); // c6c5
    ASSERT_EQ(Game().LastIndex(), 8);
    EXPECT_TRUE(window->isWindowModified());
    Action("actFileSave").trigger();
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("棋谱已保存到%1").arg(QDir::toNativeSeparators(Path("game.pgn"))));
    Action("actFileNew").trigger();
    EXPECT_EQ(window->windowTitle(), plainTitle);

    QString shown;
    ExpectMessage(shown);
    window->Files().OpenHandedRecord(Path("gone.pgn"));
    EXPECT_EQ(shown, QStringLiteral("棋谱文件(%1)不存在。").arg(Path("gone.pgn")));
}

// The last ten records opened or saved are listed in the file menu, newest first, and the open
// and save dialogs start in the folder last used, also after the next start. Save as proposes a
// name from the players and the date.
TEST_F(RecordFilesTest, TheRecentRecordsAndTheLastFolderOutliveTheRun) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("games")));
    const QString games = folder.filePath(QStringLiteral("games"));
    for (int i = 1; i <= 12; ++i) {
        const QString path = QStringLiteral("%1/g%2.pgn").arg(games).arg(i);
        ASSERT_TRUE(QFile::copy(Path("game.pgn"), path));
        ASSERT_TRUE(window->Files().OpenRecord(path));
    }
    ASSERT_TRUE(window->Files().OpenRecord(QStringLiteral("%1/g5.pgn").arg(games)));
    const auto recentTexts = [this] {
        QStringList texts;
        for (const QAction* action : window->Files().RecentMenu->actions())
            texts << action->text();
        return texts;
    };
    const QStringList expected{"&1 g5.pgn", "&2 g12.pgn", "&3 g11.pgn", "&4 g10.pgn", "&5 g9.pgn",
                               "&6 g8.pgn", "&7 g7.pgn",  "&8 g6.pgn",  "&9 g4.pgn",  "&0 g3.pgn"};
    EXPECT_EQ(recentTexts(), expected);

    window->close();
    Open();
    EXPECT_EQ(recentTexts(), expected);
    window->Files().RecentMenu->actions().last()->trigger();
    EXPECT_EQ(window->Files().SaveFileName(), QStringLiteral("%1/g3.pgn").arg(games));
    EXPECT_EQ(Moves(), kShortGame);
    EXPECT_EQ(recentTexts().first(), QStringLiteral("&1 g3.pgn"));

    Action("actFileNew").trigger();
    window->Game().EditGameInfo([](TccPosition& game) {
        game.m_Red = "张三";
        game.m_Black = "李四";
    });
    QString proposedFolder, proposedName;
    answers.Next<QFileDialog>([&](QFileDialog& dialog) {
        proposedFolder = dialog.directory().absolutePath();
        proposedName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog.reject();
    });
    Action("actFileSaveAs").trigger();
    EXPECT_EQ(proposedFolder, games);
    EXPECT_EQ(proposedName, QStringLiteral("张三-李四 %1.pgn")
                                .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
}

// An auto-save file that cannot be written is reported once in a message and in the status bar
// for as long as it lasts; the next move that can be saved writes the whole game again.
TEST_F(RecordFilesTest, AnAutoSaveFailureIsShownUntilTheGameIsSavedAgain) {
    const QString last = QDir(dm->LogFolder()).filePath(QStringLiteral("last.pgn"));
    ASSERT_TRUE(QDir().mkpath(last)) << "a folder where the file should be";
    QString shown;
    ExpectMessage(shown);
    window->FormShow({QStringLiteral("tessaly")});
    EXPECT_TRUE(shown.startsWith(QStringLiteral("文件没有打开!"))) << shown.toStdString();
    EXPECT_TRUE(
        window->statusBar()->currentMessage().startsWith(QStringLiteral("棋局没有自动保存")));
    Play(0xC4, 0xA5); // b0c2: still failing, and no second message
    EXPECT_TRUE(
        window->statusBar()->currentMessage().startsWith(QStringLiteral("棋局没有自动保存")));

    ASSERT_TRUE(QDir(last).removeRecursively());
    Play(0x3A, 0x59); // h9g7
    EXPECT_EQ(window->statusBar()->currentMessage(), QString());
    TccPosition saved;
    ASSERT_TRUE(LoadPgnFile(last, saved).Ok);
    EXPECT_EQ(saved.LastIndex(), 2);
}

TEST_F(RecordFilesTest, ADroppedRecordOpensLikeTheOpenCommand) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Path("game.pgn"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(window.get(), &drop);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Game().LastIndex() == 7; }, 5000));
    EXPECT_EQ(Moves(), kShortGame);

    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(Path("lumoguicfg.ini"))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, {});
    QApplication::sendEvent(window.get(), &refused);
    EXPECT_FALSE(refused.isAccepted()) << "only records are taken";
}

TEST_F(RecordFilesTest, TheFirstArgumentOpensWhateverFollowsAndOtherwiseTheLastGameComesBack) {
    window->FormShow({QStringLiteral("tessaly"), Path("game.pgn"), QStringLiteral("--more")});
    EXPECT_EQ(Moves(), kShortGame);
    for (int i = 0; i < 3; ++i)
        Action("actPreMove").trigger();
    // A move from an earlier ply, told to overwrite: the auto-save file now holds the shortened
    // game plus it.
    answers.Next<TBranchQuestion>(
        [](TBranchQuestion& question) { question.OverwriteButton()->click(); });
    window->Game().ccBoardSelectSquare(0xC4); // b0
    window->Game().ccBoardSelectSquare(0xA5); // c2
    ASSERT_EQ(Game().LastIndex(), 5);
    const QStringList expected = Moves();
    window->close();

    Open();
    window->FormShow({QStringLiteral("tessaly")});
    EXPECT_EQ(Moves(), expected);
    EXPECT_EQ(Game().m_CurIndex, 5);
    EXPECT_EQ(InfoCell(0), QStringLiteral("张三"));
}

TEST_F(RecordFilesTest, CopiedGameListPastesAsTheSameGame) {
    window->Files().OpenRecord(Path("game.pgn"));
    Action("actCopyGameList").trigger();
    Action("actFileNew").trigger();
    ASSERT_TRUE(Action("actPasteGameList").isEnabled());
    Action("actPasteGameList").trigger();
    EXPECT_EQ(Moves(), kShortGame);
    EXPECT_EQ(Game().m_CurIndex, 7);

    QApplication::clipboard()->setText(QStringLiteral("no moves at all"));
    QString shown;
    answers.Next<QMessageBox>([&shown](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    Action("actPasteGameList").trigger();
    EXPECT_EQ(shown, QStringLiteral("棋谱格式不正确"));
    EXPECT_EQ(Moves(), kShortGame) << "a failed paste leaves the game";
}

// A file of fifteen games offers its list; the game chosen opens, and 上一局/下一局 step through
// the file. Saving asks for a name, so that one game never replaces the file of fifteen.
TEST_F(RecordFilesTest, AFileOfFifteenGamesOffersItsListAndStepsThroughIt) {
    QString text;
    const char* moves[] = {"1. 炮二平五 马８进７", "1. 炮二平五 马８进７ 2. 马二进三",
                           "1. 兵七进一"};
    for (int i = 1; i <= 15; ++i)
        text += QStringLiteral("[Event \"赛%1\"]\n[Red \"红%1\"]\n[Black \"黑%1\"]\n"
                               "[Date \"2024.01.%2\"]\n[Result \"*\"]\n\n%3 *\n\n")
                    .arg(i)
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .arg(QString::fromUtf8(moves[i % 3]));
    QFile file(Path("games.pgn"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    text.replace(u'\n', QStringLiteral("\r\n"));
    QStringEncoder encoder("GB18030");
    file.write(encoder.encode(text));
    file.close();

    int listed = -1, filtered = -1;
    QString plies;
    answers.Next<TfrmGameList>([&](TfrmGameList& dialog) {
        listed = dialog.Grid()->model()->rowCount();
        dialog.FilterBox()->setText(QStringLiteral("红12"));
        filtered = dialog.Grid()->model()->rowCount();
        plies = dialog.Grid()->model()->index(0, TGameListModel::Plies).data().toString();
        dialog.accept();
    });
    ASSERT_TRUE(window->Files().OpenRecord(Path("games.pgn")));
    EXPECT_EQ(listed, 15);
    EXPECT_EQ(filtered, 1);
    EXPECT_EQ(plies, QStringLiteral("2"));
    EXPECT_EQ(Game().m_Red, "红12");
    EXPECT_EQ(Game().LastIndex(), 2);
    EXPECT_EQ(window->Files().SaveFileName(), QString()) << "saving asks for a name";

    ASSERT_TRUE(Action("actNextGame").isEnabled());
    Action("actNextGame").trigger();
    EXPECT_EQ(Game().m_Red, "红13");
    EXPECT_EQ(Game().LastIndex(), 3);
    Action("actPrevGame").trigger();
    Action("actPrevGame").trigger();
    EXPECT_EQ(Game().m_Red, "红11");

    // The list is cancelled: nothing changes.
    answers.Next<TfrmGameList>([](TfrmGameList& dialog) { dialog.reject(); });
    EXPECT_FALSE(window->Files().OpenRecord(Path("games.pgn")));
    EXPECT_EQ(Game().m_Red, "红11");

    Action("actFileNew").trigger();
    EXPECT_FALSE(Action("actNextGame").isEnabled()) << "a new game is of no file";
}

} // namespace
