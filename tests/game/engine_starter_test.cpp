#include "config/dmmain.h"
#include "engine/engine.h"
#include "game/engine_starter.h"
#include "game/gamecontroller.h"
#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kTestEngine =
    QDir::cleanPath(QStringLiteral(TESSALY_FIXTURE_DIR "/tessaly-test-engine"));

// The starter over a real engine link and a fresh program folder with a configured engine.
class EngineStarterTest : public ::testing::Test {
protected:
    void Open(const QString& configuredEngine) {
        ASSERT_TRUE(folder.isValid());
        QFile ini(SettingsPath());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[engine]\nEngineFileName=" + configuredEngine.toUtf8() + "\n");
        ini.close();
        dm = std::make_unique<TdmMain>(folder.path());
        dm->DataModuleCreate();
        game = std::make_unique<TGameController>(engine.Driver(), dm->Level(), ticks);
        starter = std::make_unique<TEngineStarter>(engine, *dm, *game);
        QObject::connect(starter.get(), &TEngineStarter::Failed,
                         [this](const QString&, const QString&, bool askForAnother) {
                             asked.append(askForAnother);
                         });
    }
    QString SettingsPath() const { return folder.filePath(QStringLiteral("lumoguicfg.ini")); }
    QString ConfiguredOnDisk() const {
        QStringList warnings;
        return TdmMain::ReadEngineSettings(folder.path(), warnings).EngineFileName;
    }
    bool WaitReady() {
        return QTest::qWaitFor([&] { return game->EngineState() == TEngineState::Ready; }, 10000);
    }
    bool WaitFailures(qsizetype count) {
        return QTest::qWaitFor([&] { return asked.size() >= count; }, 10000);
    }

    QTemporaryDir folder;
    CEngine engine;
    TElapsedTickSource ticks;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TGameController> game;
    std::unique_ptr<TEngineStarter> starter;
    QList<bool> asked; // askForAnother of each failure
};

TEST_F(EngineStarterTest, ChosenProgramThatIsNoEngineIsNotSavedAndTheOldEngineComesBack) {
    Open(kTestEngine);
    starter->StartConfigured();
    EXPECT_EQ(game->EngineState(), TEngineState::Starting) << "the start does not wait";
    ASSERT_TRUE(WaitReady());

    starter->TryEngine(QStandardPaths::findExecutable(QStringLiteral("true")));
    EXPECT_EQ(game->EngineState(), TEngineState::Starting);
    ASSERT_TRUE(WaitFailures(1));
    EXPECT_EQ(asked, QList<bool>{false}) << "the engine that ran before is started again";
    EXPECT_EQ(dm->Engine().EngineFileName, kTestEngine);
    EXPECT_EQ(ConfiguredOnDisk(), kTestEngine);
    ASSERT_TRUE(WaitReady());
    EXPECT_EQ(starter->Program(), kTestEngine);
    EXPECT_TRUE(engine.IsRunning());
}

TEST_F(EngineStarterTest, WithoutAWorkingEngineTheUserIsAskedUntilOneAnswers) {
    const QString broken = folder.filePath(QStringLiteral("no-such-engine"));
    Open(broken);
    starter->StartConfigured();
    ASSERT_TRUE(WaitFailures(1));
    EXPECT_EQ(game->EngineState(), TEngineState::None);
    EXPECT_EQ(game->StatusText(), QStringLiteral("未加载引擎"));
    EXPECT_FALSE(game->Commands().AiBlack);

    starter->TryEngine(QStandardPaths::findExecutable(QStringLiteral("true")));
    ASSERT_TRUE(WaitFailures(2));
    EXPECT_EQ(asked, (QList<bool>{true, true})) << "no engine ran before: ask again";
    EXPECT_EQ(ConfiguredOnDisk(), broken);

    starter->TryEngine(kTestEngine);
    EXPECT_EQ(ConfiguredOnDisk(), broken) << "saved only once it answers";
    ASSERT_TRUE(WaitReady());
    EXPECT_EQ(ConfiguredOnDisk(), kTestEngine);
    EXPECT_EQ(dm->Engine().EngineFileName, kTestEngine);
    EXPECT_TRUE(game->Commands().AiBlack);
    EXPECT_EQ(game->StatusText(), QString());
    EXPECT_EQ(asked.size(), 2);
}

} // namespace
