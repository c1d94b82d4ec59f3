#include "engine/frmenginelevel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void EnsureApplication() {
    if (QApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "engine_widget_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

template <typename T> T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST(FrmEngineLevel, ShowsTheLevelAndConfirmsTheEditedCopy) {
    EnsureApplication();
    TEngineLevel level;
    level.Kind = TEngineLevel::TimePerMove;
    TfrmEngineLevel dialog(level);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("引擎水平"));
    auto* pages = Child<QStackedWidget>(dialog, "cxpcLevel");
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("cxtsTimePerMove"));
    auto* depth = Child<QSpinBox>(dialog, "cxseDepth");
    EXPECT_EQ(depth->value(), 8);
    EXPECT_EQ(depth->minimum(), 1);
    EXPECT_EQ(depth->maximum(), 63);
    EXPECT_EQ(Child<QSpinBox>(dialog, "cxTimeOutSpinEdit")->maximum(), 100000);

    const QList<QRadioButton*> items = dialog.findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[1]->isChecked());
    items[2]->click();
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("cxtsTimePerGame"));
    Child<QSpinBox>(dialog, "cxSecondTimeOutSpinEdit")->setValue(30);
    Child<QSpinBox>(dialog, "cxseMinPerGame")->setValue(400); // held at 360
    Child<QPushButton>(dialog, "btnOk")->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Level().Kind, TEngineLevel::TimePerGame);
    EXPECT_EQ(dialog.Level().Byoyomi, 30);
    EXPECT_EQ(dialog.Level().ByoyomiThreshold, 180000);
    EXPECT_EQ(dialog.Level().GameTime, 360);
}

// The field being edited says what it takes, so a number out of range is not refused without
// a word.
TEST(FrmEngineLevel, TheFieldBeingEditedShowsItsRange) {
    EnsureApplication();
    TEngineLevel level;
    level.Kind = TEngineLevel::TimePerGame;
    TfrmEngineLevel dialog(level);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* byoyomi = Child<QSpinBox>(dialog, "cxSecondTimeOutSpinEdit");
    byoyomi->setFocus();
    const QString range = Child<QLabel>(dialog, "lblRange")->text();
    EXPECT_TRUE(range.startsWith(QStringLiteral("读秒"))) << range.toStdString();
    EXPECT_TRUE(range.contains(QStringLiteral("%1 到 %2")
                                   .arg(byoyomi->minimum())
                                   .arg(byoyomi->maximum())))
        << range.toStdString();
    EXPECT_FALSE(byoyomi->toolTip().isEmpty());
}

TEST(FrmEngineLevel, EditWritesBackOnlyOnOk) {
    EnsureApplication();
    TEngineLevel level;
    level.Describe();
    const TEngineLevel before = level;
    const auto answer = [](const char* button, int depth) {
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<TfrmEngineLevel*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QSpinBox*>(QStringLiteral("cxseDepth"))->setValue(depth);
            dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
    };
    answer("btnCancel", 12);
    EXPECT_FALSE(TfrmEngineLevel::Edit(level));
    EXPECT_EQ(level, before);

    answer("btnOk", 12);
    EXPECT_TRUE(TfrmEngineLevel::Edit(level));
    EXPECT_EQ(level.Depth, 12);
    EXPECT_EQ(level.Description, QStringLiteral("每步搜索 12 层，不限时"));
}

} // namespace
