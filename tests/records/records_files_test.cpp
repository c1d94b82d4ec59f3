#include "config/dmmain.h"
#include "modal_answers.h"
#include "qt_printers.h"
#include "real_window.h"
#include "records/frmeditqipuinfo.h"
#include "records/movelist_dock.h"
#include "records/record_actions.h"
#include "records/record_files.h"
#include "widgets/ccresource.h"
#include "window/frmmain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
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
    void Open() {
        OpenWindow();
    }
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
    // A move from an earlier ply: the auto-save file now holds the shortened game plus it.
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

} // namespace
