#include "match/match_dialog.h"
#include "window/main_actions.h"
#include "qt_printers.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kTestEngine = QStringLiteral(TESSALY_FIXTURE_DIR "/tessaly-test-engine");

int GamesInPgn(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count("[Game ")) : -1;
}

// The dialog over the test engine: both rows at depth 1, from the start position.
class MatchWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        FDialog = std::make_unique<TMatchDialog>(kTestEngine, TEngineProtocol::Auto, FDir.path(),
                                                 FDir.path());
        auto* engines = Find<QTableWidget>("tblEngines");
        ASSERT_EQ(engines->rowCount(), 2);
        for (int row = 0; row < 2; ++row)
            engines->item(row, 2)->setText(QStringLiteral("depth=1"));
        Find<QComboBox>("cmbOpenings")->setCurrentIndex(int(TOpeningChoice::StartPosition));
        Find<QLineEdit>("edtPgnOut")->setText(PgnPath());
        FDialog->show();
    }

    template <typename T> T* Find(const char* name) {
        T* widget = FDialog->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString PgnPath() const { return FDir.filePath(QStringLiteral("match.pgn")); }
    // The results table's cell as shown.
    QString Cell(int row, TMatchTableModel::Column column) {
        const QAbstractItemModel* model = Find<QTableView>("tblResults")->model();
        return model->data(model->index(row, int(column))).toString();
    }
    bool WaitForEnd(int timeoutMs = 30000) {
        return QTest::qWaitFor([this] { return !FDialog->Session().IsRunning(); }, timeoutMs);
    }

    QTemporaryDir FDir;
    std::unique_ptr<TMatchDialog> FDialog;
};

// The match plays in the background: the table fills game by game, and the games go to the PGN
// file.
TEST_F(MatchWindow, PlaysTheMatchAndFillsTheTableAsGamesEnd) {
    Find<QSpinBox>("spnGames")->setValue(4);
    // Connected after the dialog's own handler: the table as it shows each game's end.
    std::vector<int> gamesShown;
    QObject::connect(&FDialog->Session(), &TMatchSession::GameFinished, FDialog.get(),
                     [this, &gamesShown] {
                         gamesShown.push_back(Cell(0, TMatchTableModel::Column::Games).toInt());
                     });
    Find<QPushButton>("btnStart")->click();
    EXPECT_FALSE(Find<QPushButton>("btnStart")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("btnStop")->isEnabled());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(gamesShown, (std::vector<int>{1, 2, 3, 4}));
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(Cell(row, TMatchTableModel::Column::Games), u"4");
        EXPECT_TRUE(Cell(row, TMatchTableModel::Column::Engine).startsWith(u"tessaly-test-engine"));
    }
    EXPECT_EQ(GamesInPgn(PgnPath()), 4);
    EXPECT_TRUE(Find<QPushButton>("btnStart")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("btnStop")->isEnabled());
}

// 停止 ends a long match soon, keeping the games played, in the table and the file alike.
TEST_F(MatchWindow, StopEndsTheMatchKeepingWhatWasPlayed) {
    Find<QSpinBox>("spnGames")->setValue(100000);
    QObject::connect(&FDialog->Session(), &TMatchSession::GameFinished, FDialog.get(),
                     [this] { Find<QPushButton>("btnStop")->click(); });
    Find<QPushButton>("btnStart")->click();
    ASSERT_TRUE(WaitForEnd());
    const int played = Cell(0, TMatchTableModel::Column::Games).toInt();
    EXPECT_GE(played, 1);
    EXPECT_LT(played, 100);
    EXPECT_EQ(int(FDialog->Session().Games().size()), played);
    EXPECT_EQ(GamesInPgn(PgnPath()), played);
}

// What the match cannot use, and an engine that will not start, are said in a message box; the
// dialog is ready for another try.
TEST_F(MatchWindow, ErrorsAreShownInAMessageBox) {
    const struct {
        const char* command; // for the second row; none: the row is removed
        const char* message;
    } cases[] = {{nullptr, "two engines"}, {"/nonexistent/engine", "加载引擎失败"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto* engines = Find<QTableWidget>("tblEngines");
        if (c.command)
            engines->item(1, 1)->setText(QString::fromUtf8(c.command));
        else
            engines->removeRow(1);
        QString shown;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, FDialog.get(), [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        answer.start(10);
        Find<QPushButton>("btnStart")->click();
        EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.isEmpty(); }, 30000));
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.message))) << shown.toStdString();
        EXPECT_TRUE(WaitForEnd());
        EXPECT_TRUE(Find<QPushButton>("btnStart")->isEnabled());
        SetUp();
    }
}

TEST(MatchMenu, TheEngineMenuOffersTheMatch) {
    QMainWindow window;
    TMainActions actions(&window);
    const auto* menu = window.findChild<QMenu*>(QStringLiteral("mnuEngine"));
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> entries = menu->actions();
    ASSERT_TRUE(std::any_of(entries.begin(), entries.end(), [&](QAction* entry) {
        return entry == actions.actEngineMatch;
    }));
    EXPECT_EQ(actions.actEngineMatch->objectName(), u"actEngineMatch");
    EXPECT_EQ(actions.actEngineMatch->text(), u"引擎比赛...");
}

} // namespace
