/*
 * Checks the clock widgets. TccTimeBoard keeps per-side counters in milliseconds and shows them in
 * two columns of three lines. TfrmAdjustLeftTime is the dialog that adjusts remaining times, and
 * TccClockPanel's adjust action runs that dialog and writes the result into its time board.
 * AnswerDialog queues a zero-delay timer before Execute or trigger opens the modal loop, and once
 * that loop runs the timer drives the dialog's named child controls.
 */
#include "game/clocktime.h"
#include "qt_printers.h"
#include "widgets/ccclockpanel.h"
#include "widgets/cctimeboard.h"
#include "widgets/frmadjustlefttime.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(TccTimeBoardTest, ShowsUsedOrLeftTimeInTheMiddleLineOnly) {
    TccTimeBoard clock;
    // The widget stays 250 x 100 whatever board size is set.
    EXPECT_EQ(clock.size(), QSize(250, 100));
    clock.SetBoardSize(TBoardSize::bsLarge);
    EXPECT_EQ(clock.size(), QSize(250, 100));
    // 3725000 ms is 1 h 2 min 5 s, shown as 01:02:05. -1500 ms is shown as -0:01, and 360000000 ms
    // (100 h) as 100:00:00.
    clock.SetCounter(TClockCounter::RedUsedTime, 3725000);
    clock.SetCounter(TClockCounter::RedLeftTime, -1500);
    clock.SetCounter(TClockCounter::RedMoveTime, 5000);
    clock.SetCounter(TClockCounter::BlackLeftTime, 360000000);

    const auto used = clock.ColumnTexts(0);
    EXPECT_EQ(used[0], QStringLiteral("[红方]"));
    EXPECT_EQ(used[1], QStringLiteral("已用时间: 01:02:05"));
    EXPECT_EQ(used[2], QStringLiteral("每步用时: 00:00:05"));
    // Switching to remaining time changes only the middle line. The name line and the per-move
    // line stay the same.
    clock.SetDisplayType(TDisplayType::dtLeftTime);
    const auto left = clock.ColumnTexts(0);
    EXPECT_EQ(left[0], used[0]);
    EXPECT_EQ(left[1], QStringLiteral("剩余时间: -0:01"));
    EXPECT_EQ(left[2], used[2]);
    EXPECT_EQ(clock.ColumnTexts(1)[0], QStringLiteral("[黑方]"));
    EXPECT_EQ(clock.ColumnTexts(1)[1], QStringLiteral("剩余时间: 100:00:00"));

    // For side 1, black, the arguments after the side are the remaining, used and per-move times.
    // Red's counters are left untouched.
    clock.SetSideTimes(1, 1000, 2000, 3000);
    EXPECT_EQ(clock.Counter(TClockCounter::BlackLeftTime), 1000);
    EXPECT_EQ(clock.Counter(TClockCounter::BlackUsedTime), 2000);
    EXPECT_EQ(clock.Counter(TClockCounter::BlackMoveTime), 3000);
    EXPECT_EQ(clock.Counter(TClockCounter::RedUsedTime), 3725000);
    // Reset sets every counter to zero.
    clock.Reset();
    for (int counter = 0; counter < TccTimeBoard::kCounterCount; ++counter) {
        EXPECT_EQ(clock.Counter(TClockCounter(counter)), 0);
    }
    QSignalSpy clicked(&clock, &TccTimeBoard::Clicked);
    QSignalSpy doubleClicked(&clock, &TccTimeBoard::DoubleClicked);
    QTest::mouseClick(&clock, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseDClick(&clock, Qt::LeftButton, {}, QPoint(20, 20));
    // A double-click can also produce Clicked, so only at least one Clicked is required, while
    // DoubleClicked must arrive exactly once.
    EXPECT_GE(clicked.count(), 1);
    EXPECT_EQ(doubleClicked.count(), 1);
    clock.SetRedName(QStringLiteral("甲"));
    EXPECT_EQ(clock.ColumnTexts(0)[0], QStringLiteral("[甲]"));
}

TEST(TccTimeBoardTest, PaintsAFramedFaceWithTextInBothColumns) {
    TccTimeBoard clock;
    const QImage image = clock.grab().toImage();
    // The frame colour at both outer corners, with the button colour of the palette inside.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(100, 149, 237));
    EXPECT_EQ(image.pixelColor(249, 99), QColor(100, 149, 237));
    const QColor face = clock.palette().button().color();
    EXPECT_EQ(image.pixelColor(5, 5), face);
    // Some ink in each column's three lines.
    for (int x0 : {10, 140}) {
        for (int y0 : {10, 30, 50}) {
            int ink = 0;
            for (int y = y0; y < y0 + 18; ++y) {
                for (int x = x0; x < x0 + 90; ++x) {
                    ink += image.pixelColor(x, y) != face;
                }
            }
            EXPECT_GT(ink, 20) << x0 << "," << y0;
        }
    }
}

// Answers the next modal dialog with what the function does to it.
void AnswerDialog(std::function<void(TfrmAdjustLeftTime&)> answer) {
    // The timer fires only once the modal loop is running, so the active modal widget is the
    // dialog. A failed ASSERT only leaves this lambda.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<TfrmAdjustLeftTime*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

TEST(TfrmAdjustLeftTimeTest, OkOnlyWithABoxCheckedAndOnlyCheckedSidesChange) {
    AnswerDialog([](TfrmAdjustLeftTime& dialog) {
        auto* ok = dialog.findChild<QPushButton*>("btnOk");
        auto* black = dialog.findChild<QCheckBox*>("cbBlack");
        auto* blackMinutes = dialog.findChild<QSpinBox*>("seBlack1");
        auto* redHours = dialog.findChild<QSpinBox*>("seRed0");
        // Red's 3725000 ms shows as 1 in the hours box.
        EXPECT_EQ(redHours->value(), 1);
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_FALSE(blackMinutes->isEnabled());
        black->setChecked(true);
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_TRUE(blackMinutes->isEnabled());
        EXPECT_FALSE(redHours->isEnabled());
        blackMinutes->setValue(3);
        ok->click();
    });
    // The result holds -1 for an unchecked side and the new milliseconds for a checked one.
    // Black's 10000 ms keep their 10 s while the minutes become 3, giving 190000.
    EXPECT_EQ(TfrmAdjustLeftTime::Execute(nullptr, 3725000, 10000),
              (std::array<int, 2>{-1, 3 * 60000 + 10000}));

    AnswerDialog([](TfrmAdjustLeftTime& dialog) {
        dialog.findChild<QCheckBox*>("cbRed")->setChecked(true);
        dialog.reject();
    });
    // Rejecting gives no value, even with a box checked.
    EXPECT_FALSE(TfrmAdjustLeftTime::Execute(nullptr, 3725000, 10000).has_value());
}

TEST(TccClockPanelTest, AdjustMenuWritesTheNewRemainingTimesToTheClock) {
    TccClockPanel panel;
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("时间信息"));
    EXPECT_EQ(panel.AdjustAction()->text(), QStringLiteral("调整剩余时间"));
    panel.Float();
    EXPECT_TRUE(panel.isFloating());
    panel.TimeBoard()->SetCounter(TClockCounter::RedLeftTime, 60000);
    panel.TimeBoard()->SetCounter(TClockCounter::BlackLeftTime, 120000);
    QSignalSpy adjusted(&panel, &TccClockPanel::LeftTimeAdjusted);
    AnswerDialog([](TfrmAdjustLeftTime& dialog) {
        dialog.findChild<QCheckBox*>("cbRed")->setChecked(true);
        dialog.findChild<QSpinBox*>("seRed0")->setValue(2);
        dialog.findChild<QPushButton*>("btnOk")->click();
    });
    panel.AdjustAction()->trigger();
    // Red's 60000 ms with the hours set to 2 gives 7260000. Black was not checked, so it keeps
    // 120000, and the signal carries -1 for black.
    EXPECT_EQ(panel.TimeBoard()->Counter(TClockCounter::RedLeftTime), 2 * 3600000 + 60000);
    EXPECT_EQ(panel.TimeBoard()->Counter(TClockCounter::BlackLeftTime), 120000);
    ASSERT_EQ(adjusted.count(), 1);
    EXPECT_EQ(adjusted[0], (QList<QVariant>{2 * 3600000 + 60000, -1}));
}

} // namespace
