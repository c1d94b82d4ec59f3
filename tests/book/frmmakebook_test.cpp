#include "book/frmmakebook.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr const char* kGame = "[Result \"1-0\"]\n\n1. 炮二平五 马８进７\n2. 马二进三 车９平８\n"
                              "3. 车一平二 马２进３\n4. 兵七进一 卒７进１\n5. 马八进七 炮８平９\n1-0\n";

// The title and text of the next message box, which is closed with answer. A timer answers it,
// since the box runs its own event loop.
QString TakeMessageBox(QMessageBox::StandardButton answer = QMessageBox::Ok) {
    QString text;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer.stop();
            text = box->windowTitle() + u'|' + box->text();
            if (QAbstractButton* button = box->button(answer))
                button->click();
            else
                box->done(QMessageBox::Cancel);
        }
    });
    timer.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, 10000));
    return text;
}

class FrmMakeBookTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    template <typename T>
    T* Child(const char* name) const {
        auto* child = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void WriteGames(int count) {
        QDir(folder.path()).mkpath(QStringLiteral("games"));
        for (int i = 0; i < count; ++i) {
            QFile file(folder.filePath(QStringLiteral("games/%1.pgn").arg(i, 4, 10, QLatin1Char('0'))));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kGame);
        }
        Child<QLineEdit>("edtQipuDir")->setText(folder.filePath(QStringLiteral("games")));
    }

    QTemporaryDir folder;
    TfrmMakeBook dialog{folder.path()};
};

TEST_F(FrmMakeBookTest, ControlsStartWithTheirDefaults) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("制作开局库"));
    EXPECT_EQ(Child<QLineEdit>("edtQipuDir")->text(), QDir::toNativeSeparators(folder.path()));
    EXPECT_FALSE(Child<QLineEdit>("edtQipuDir")->isReadOnly()) << "a folder may be typed";
    EXPECT_EQ(Child<QLineEdit>("edtBookFileName")->text(), folder.filePath(QStringLiteral("new.obk")));
    EXPECT_TRUE(Child<QCheckBox>("cbIncludeSubDir")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>("cbIgnoreDuplicates")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>("rbExcludeNoResultGame")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>("rbNoResultGameIsDraw")->isChecked());
    struct Spin {
        const char* Name;
        int Value, Min, Max;
    };
    const Spin spins[] = {
        {"edtMaxPly", 50, 1, 300},      {"edtMinMoveCount", 50, 10, 400},
        {"edtMinGame1", 50, 1, 100},    {"edtMinWin1", 30, 0, 1000},
        {"edtMinScore1", 100, 1, 200},  {"edtMinGame2", 5, 1, 100},
        {"edtMinWin2", 3, 0, 1000},     {"edtMinScore2", 8, 1, 200},
        {"edtMinGame3", 3, 1, 100},     {"edtMinWin3", 2, 0, 1000},
        {"edtMinScore3", 5, 1, 200},
    };
    for (const Spin& s : spins) {
        auto* spin = Child<QSpinBox>(s.Name);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->value(), s.Value) << s.Name;
        EXPECT_EQ(spin->minimum(), s.Min) << s.Name;
        EXPECT_EQ(spin->maximum(), s.Max) << s.Name;
    }
    EXPECT_EQ(Child<QGroupBox>("gb2")->title(), QStringLiteral("3~10步的过滤条件"));
    EXPECT_FALSE(Child<QPushButton>("btnCancel")->isEnabled());
    // The settings the build gets are the controls'.
    Child<QSpinBox>("edtMinWin3")->setValue(7);
    Child<QRadioButton>("rbNoResultGameIsDraw")->setChecked(true);
    Child<QCheckBox>("cbIgnoreDuplicates")->setChecked(false);
    const TBookBuildSettings settings = dialog.Settings();
    EXPECT_EQ(settings.Bands[2].MinWins, 7);
    EXPECT_TRUE(settings.UnknownIsDraw);
    EXPECT_FALSE(settings.IgnoreDuplicates);
}

// A build fills the log and the bar from the worker and ends with "制作完成！", its summary, a
// warning when few moves are enabled, and the offer to use the book; the start button is on
// again for another build.
TEST_F(FrmMakeBookTest, BuildShowsLogAndProgressThenOffersTheBook) {
    WriteGames(3);
    Child<QSpinBox>("edtMinMoveCount")->setValue(10);
    QSignalSpy used(&dialog, &TfrmMakeBook::UseBookAsked);
    dialog.show();
    QTimer::singleShot(0, &dialog, [this] { Child<QPushButton>("btnMakeBook")->click(); });
    const QString summary =
        QStringLiteral("3个pgn文件, 失败0个, 成功3个, 忽略2个.开局库共有10个局面, 10个着发.");
    const QString warning = QStringLiteral("注意: 10个着法中只有0个达到过滤条件而启用");
    const QString box = TakeMessageBox(QMessageBox::Yes);
    EXPECT_TRUE(box.startsWith(QStringLiteral("提示信息|制作完成！\n\n") + summary))
        << box.toStdString();
    EXPECT_TRUE(box.contains(warning)) << "the default thresholds enable none of one game";
    EXPECT_TRUE(box.endsWith(QStringLiteral("现在就把它作为综合开局库使用吗?")));
    ASSERT_EQ(used.size(), 1);
    EXPECT_EQ(used[0][0].toString(), folder.filePath(QStringLiteral("new.obk")));
    const QStringList log = Child<QPlainTextEdit>("memLog")->toPlainText().split(u'\n');
    ASSERT_EQ(log.size(), 7);
    EXPECT_EQ(log[5], QStringLiteral("   ") + summary);
    EXPECT_TRUE(log[6].startsWith(warning));
    auto* bar = Child<QProgressBar>("cxpbInfo");
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(Child<QPushButton>("btnMakeBook")->isEnabled());
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("new.obk"))));

    // A second build into another file, answered No: nothing is offered for use.
    Child<QLineEdit>("edtBookFileName")->setText(folder.filePath(QStringLiteral("other.obk")));
    QTimer::singleShot(0, &dialog, [this] { Child<QPushButton>("btnMakeBook")->click(); });
    EXPECT_TRUE(TakeMessageBox(QMessageBox::No).startsWith(QStringLiteral("提示信息|制作完成！")));
    EXPECT_EQ(used.size(), 1);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("other.obk"))));
}

// A typed folder that does not exist is told, and no build starts.
TEST_F(FrmMakeBookTest, ATypedFolderThatDoesNotExistIsTold) {
    const QString missing = folder.filePath(QStringLiteral("no such folder"));
    Child<QLineEdit>("edtQipuDir")->setText(QStringLiteral("  ") + missing);
    dialog.show();
    QTimer::singleShot(0, &dialog, [this] { Child<QPushButton>("btnMakeBook")->click(); });
    EXPECT_EQ(TakeMessageBox(), QStringLiteral("错误信息|棋谱目录%1不存在。").arg(missing));
    EXPECT_FALSE(dialog.Job().IsRunning());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("new.obk"))));
}

TEST_F(FrmMakeBookTest, AnExistingBookFileIsToldByName) {
    WriteGames(1);
    const QString path = folder.filePath(QStringLiteral("new.obk"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine");
    file.close();
    dialog.show();
    QTimer::singleShot(0, &dialog, [this] { Child<QPushButton>("btnMakeBook")->click(); });
    const QString message = TakeMessageBox();
    EXPECT_TRUE(message.startsWith(QStringLiteral("错误信息|")));
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
    EXPECT_TRUE(Child<QPushButton>("btnMakeBook")->isEnabled());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("mine"));
}

// "取消" stops the build and removes the half-written book; another build may start then.
TEST_F(FrmMakeBookTest, CancelStopsTheBuildAndRemovesTheBook) {
    WriteGames(1500);
    Child<QSpinBox>("edtMinMoveCount")->setValue(10);
    dialog.show();
    // Should the build win the race and finish, its box is closed and the test fails, not hangs.
    QString shown;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start();
    Child<QPushButton>("btnMakeBook")->click();
    auto* cancel = Child<QPushButton>("btnCancel");
    ASSERT_TRUE(cancel->isEnabled());
    cancel->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.Job().IsRunning(); }, 10000));
    EXPECT_TRUE(Child<QPlainTextEdit>("memLog")->toPlainText().endsWith(
        QStringLiteral("已取消, 未完成的开局库文件已删除.")));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("new.obk"))));
    EXPECT_TRUE(Child<QPushButton>("btnMakeBook")->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_EQ(shown, QString());
}

} // namespace
