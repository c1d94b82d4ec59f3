#include "engine/frmengineoptions.h"
#include "qt_printers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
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

const QStringList kLines = {
    QStringLiteral("option name Threads type spin default 1 min 1 max 512"),
    QStringLiteral("option name Ponder type check default false"),
    QStringLiteral("option name UCI_AnalyseMode type check default false"),
    QStringLiteral("option name Analysis Contempt type combo default Both var Both var Off"),
    QStringLiteral("option name SyzygyPath type string default <empty>"),
    QStringLiteral("option name Clear Hash type button"),
};

template <typename T> T* Editor(const TfrmEngineOptions& dialog, const char* name) {
    T* editor = qobject_cast<T*>(dialog.Editor(QString::fromUtf8(name)));
    EXPECT_NE(editor, nullptr) << name;
    return editor;
}

} // namespace

TEST(FrmEngineOptions, EditsACopyAndCommitsItOnOk) {
    EnsureApplication();
    const TEngineOptionSet options(kLines, {{QStringLiteral("Threads"), QStringLiteral("4")}});
    TfrmEngineOptions dialog(QStringLiteral("Engine"), options);
    auto* threads = Editor<QSpinBox>(dialog, "Threads");
    auto* analyse = Editor<QCheckBox>(dialog, "UCI_AnalyseMode");
    auto* contempt = Editor<QComboBox>(dialog, "Analysis Contempt");
    auto* path = Editor<QLineEdit>(dialog, "SyzygyPath");
    auto* clear = Editor<QPushButton>(dialog, "Clear Hash");
    ASSERT_TRUE(threads && analyse && contempt && path && clear);
    EXPECT_EQ(threads->value(), 4) << "the stored value";
    EXPECT_EQ(threads->toolTip(), QStringLiteral("默认值 1, 范围 1 至 512"));
    EXPECT_FALSE(Editor<QCheckBox>(dialog, "Ponder")->isEnabled());

    QStringList pressed;
    QObject::connect(&dialog, &TfrmEngineOptions::ButtonPressed,
                     [&](const QString& name) { pressed << name; });
    clear->click();
    EXPECT_EQ(pressed, QStringList{QStringLiteral("Clear Hash")});

    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::RestoreDefaults)->click();
    EXPECT_EQ(threads->value(), 1);
    analyse->setChecked(true);
    contempt->setCurrentText(QStringLiteral("Off"));
    path->setText(QStringLiteral("/tables"));
    EXPECT_EQ(dialog.Options().ChangedValues().value(QStringLiteral("Threads")),
              QStringLiteral("4"))
        << "nothing is committed before OK";
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QMap<QString, QString> changed = {
        {QStringLiteral("Analysis Contempt"), QStringLiteral("Off")},
        {QStringLiteral("SyzygyPath"), QStringLiteral("/tables")},
        {QStringLiteral("UCI_AnalyseMode"), QStringLiteral("true")}};
    EXPECT_EQ(dialog.Options().ChangedValues(), changed);
}

TEST(FrmEngineOptions, AValueThatCannotBeSentKeepsTheDialogOpen) {
    EnsureApplication();
    TfrmEngineOptions dialog(QStringLiteral("Engine"), TEngineOptionSet(kLines, {}));
    Editor<QLineEdit>(dialog, "SyzygyPath")->setText(QStringLiteral("a\nquit"));
    QString told;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            box->accept();
        }
    });
    dialog.accept();
    EXPECT_TRUE(told.contains(QStringLiteral("换行"))) << told.toStdString();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Options().ChangedValues().isEmpty());
}
