#pragma once

#include "config/dmmain.h"
#include "widgets/ccresource.h"
#include "window/frmmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The real main window over a fresh program folder, with the real pictures and Fairy-Stockfish:
// the part that the fixtures driving the whole window share.
struct TRealWindow {
    // From SetUp: the folder, the pictures and the engine section of the settings file.
    void PrepareFolder() {
        ASSERT_TRUE(folder.isValid());
        resource.LoadImages(QStringLiteral(TESSALY_PROGRAM_DIR "/png"));
        QFile ini(folder.filePath(QStringLiteral("lumoguicfg.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[engine]\nEngineFileName=/usr/games/fairy-stockfish\nAllowMoveGear=1\n");
    }
    // A new data module and window over the folder, shown, once the engine (started behind the
    // window) has answered, so that the commands that need it are on. On a machine busy with
    // builds its first answer can take many seconds.
    void OpenWindow() {
        window.reset();
        dm.reset();
        dm = std::make_unique<TdmMain>(folder.path());
        dm->DataModuleCreate();
        window = std::make_unique<TfrmMain>(*dm, resource);
        window->FormCreate();
        window->show();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->Game().EngineState() == TEngineState::Ready; }, 30000));
    }

    QTemporaryDir folder;
    TccResource resource;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TfrmMain> window;
};
