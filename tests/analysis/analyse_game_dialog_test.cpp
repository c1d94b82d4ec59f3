#include "analysis/eval_comment.h"
#include "analysis/frmanalysegame.h"
#include "position/notation.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

TccPosition ShortGame() {
    TccPosition game;
    game.SetFen(TccPosition::kStartFen);
    for (const char* move : {"h2e2", "h9g7", "h0g2", "i9h9"})
        EXPECT_TRUE(game.RecordMove(CoordToMove(move)));
    return game;
}

TAnalysisEngine TestEngine() {
    TAnalysisEngine engine;
    engine.Program = QStringLiteral(TESSALY_FIXTURE_DIR "/tessaly-test-engine");
    return engine;
}

template <typename T> T* Child(QWidget& dialog, const char* name) {
    T* child = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

} // namespace

TEST(AnalyseGameDialog, TheChoicesBecomeTheSessionsLimitRangeAndProcesses) {
    const TccPosition game = ShortGame();
    TfrmAnalyseGame dialog(game, MainLineTree(game), 2, TestEngine());
    Child<QSpinBox>(dialog, "depth")->setValue(7);
    Child<QSpinBox>(dialog, "processes")->setValue(3);
    EXPECT_EQ(dialog.Limit().Depth, 7);
    EXPECT_EQ(dialog.Processes(), 3);
    auto* range = Child<QComboBox>(dialog, "range");
    struct Case {
        int index;
        int fromMove;
        int side;
    };
    for (const Case& c : {Case{0, 1, -1}, Case{1, 3, -1}, Case{2, 1, 0}, Case{3, 1, 1}}) {
        range->setCurrentIndex(c.index);
        EXPECT_EQ(dialog.Range().FromMove, c.fromMove) << c.index;
        EXPECT_EQ(dialog.Range().Side, c.side) << c.index;
    }
}

TEST(AnalyseGameDialog, RunsTheAnalysisShowsItsProgressAndStops) {
    const TccPosition game = ShortGame();
    TfrmAnalyseGame dialog(game, MainLineTree(game), 0, TestEngine());
    Child<QSpinBox>(dialog, "depth")->setValue(1);
    QSignalSpy analysed(&dialog, &TfrmAnalyseGame::Analysed);
    Child<QPushButton>(dialog, "start")->click();
    EXPECT_FALSE(Child<QPushButton>(dialog, "start")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(dialog, "stop")->isEnabled());
    ASSERT_TRUE(analysed.wait(20000));
    auto* progress = Child<QProgressBar>(dialog, "progress");
    EXPECT_EQ(progress->value(), progress->maximum());
    EXPECT_EQ(Child<QLabel>(dialog, "status")->text(), QStringLiteral("分析完成"));
    EXPECT_TRUE(Child<QPushButton>(dialog, "start")->isEnabled());
    EXPECT_TRUE(ReadEvalTag(dialog.Session().Tree().Root()->Comment).has_value());
    EXPECT_EQ(dialog.Session().Total(), 5);

    // Stopped at once, nothing more is asked of the engines and the dialog is free again.
    Child<QSpinBox>(dialog, "depth")->setValue(2);
    Child<QPushButton>(dialog, "start")->click();
    Child<QPushButton>(dialog, "stop")->click();
    ASSERT_TRUE(analysed.count() == 2 || analysed.wait(20000));
    EXPECT_EQ(Child<QLabel>(dialog, "status")->text(), QStringLiteral("已停止"));
    EXPECT_TRUE(Child<QPushButton>(dialog, "start")->isEnabled());
    EXPECT_FALSE(dialog.Session().IsRunning());
}
