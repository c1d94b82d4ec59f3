#include "engine/frmengineoptions.h"
#include "game/engine_starter.h"
#include "qt_printers.h"
#include "real_window.h"
#include "window/main_actions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

class EngineOptionsWindowTest : public ::testing::Test, protected TRealWindow {
protected:
    void SetUp() override {
        PrepareFolder();
        QFile ini(folder.filePath(QStringLiteral("lumoguicfg.ini")));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("DebugLog=1\n"); // the protocol log shows what reached the engine
    }
    // The lines of the newest protocol log, without their line ends.
    QStringList NewestLog() const {
        const QStringList logs =
            QDir(folder.path()).entryList({QStringLiteral("uci_*.log")}, QDir::Files, QDir::Name);
        if (logs.isEmpty())
            return {};
        QFile file(folder.filePath(logs.last()));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (QString& line : lines)
            line = line.trimmed();
        return lines;
    }
};

} // namespace

TEST_F(EngineOptionsWindowTest, ThreadsSetInTheDialogReachTheEngineAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    auto* action = window->findChild<QAction*>(QStringLiteral("actEngineOptions"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("引擎参数..."));
    QMenu* engineMenu = nullptr;
    for (QObject* object : window->Actions().actEngineLevel->associatedObjects())
        engineMenu = engineMenu ? engineMenu : qobject_cast<QMenu*>(object);
    ASSERT_NE(engineMenu, nullptr);
    EXPECT_EQ(engineMenu->title(), QStringLiteral("引擎(&E)"));
    const QList<QAction*> items = engineMenu->actions();
    EXPECT_EQ(items.indexOf(action), items.indexOf(window->Actions().actEngineLevel) + 1);

    // The program's own options go out once the handshake's answer is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Engine().Driver().IsFree(); }, 10000));
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmEngineOptions*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answered = true;
        auto* threads = qobject_cast<QSpinBox*>(dialog->Editor(QStringLiteral("Threads")));
        auto* hash = qobject_cast<QSpinBox*>(dialog->Editor(QStringLiteral("Hash")));
        ASSERT_TRUE(threads && hash);
        EXPECT_EQ(threads->value(), 1);
        EXPECT_EQ(threads->maximum(), 512);
        EXPECT_EQ(hash->maximum(), 131072);
        EXPECT_NE(qobject_cast<QCheckBox*>(dialog->Editor(QStringLiteral("UCI_Chess960"))),
                  nullptr);
        EXPECT_NE(qobject_cast<QComboBox*>(dialog->Editor(QStringLiteral("Analysis Contempt"))),
                  nullptr);
        EXPECT_NE(qobject_cast<QLineEdit*>(dialog->Editor(QStringLiteral("SyzygyPath"))), nullptr);
        EXPECT_NE(qobject_cast<QPushButton*>(dialog->Editor(QStringLiteral("Clear Hash"))),
                  nullptr);
        for (const char* managed : {"UCI_Variant", "Ponder", "MultiPV", "Protocol"}) {
            QWidget* editor = dialog->Editor(QString::fromUtf8(managed));
            ASSERT_NE(editor, nullptr) << managed;
            EXPECT_FALSE(editor->isEnabled()) << managed;
        }
        EXPECT_TRUE(threads->isEnabled());
        auto* variant = qobject_cast<QComboBox*>(dialog->Editor(QStringLiteral("UCI_Variant")));
        ASSERT_NE(variant, nullptr);
        EXPECT_EQ(variant->currentText(), QStringLiteral("xiangqi")) << "as the program set it";
        threads->setValue(2);
        dialog->accept();
    });
    action->trigger();
    ASSERT_TRUE(answered);
    const QMap<QString, QString> stored = {{QStringLiteral("Threads"), QStringLiteral("2")}};
    EXPECT_EQ(dm->EngineOptions().Load(window->Starter().Program()), stored);

    window->Actions().actRestartEngine->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window->Game().EngineState() == TEngineState::Ready &&
                   NewestLog().contains(QStringLiteral("[GUI]isready"));
        },
        10000));
    const QStringList log = NewestLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), QStringLiteral("[GUI]uci")) << "the log of the restarted engine";
    EXPECT_EQ(log.count(QStringLiteral("[GUI]uci")), 1);
    const qsizetype uciOk = log.indexOf(QStringLiteral("[ENG]uciok"));
    const qsizetype threads = log.indexOf(QStringLiteral("[GUI]setoption name Threads value 2"));
    ASSERT_GE(uciOk, 0);
    EXPECT_GT(threads, uciOk) << log.join(u'\n').toStdString();
    EXPECT_GT(log.indexOf(QStringLiteral("[GUI]isready"), threads), threads);
    EXPECT_EQ(log.filter(QStringLiteral("setoption name MultiPV")).size(), 0);
}
