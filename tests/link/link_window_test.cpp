/*
 * Checks the link commands in the main window: the captions and states of the menu and toolbar,
 * how link choices are saved and read back at the next start, the boxes shown when linking fails,
 * and the scheme manager's add, edit and delete dialogs. Each test builds the data module and the
 * main window over a temporary folder that holds a seeded ini file, so settings stay inside the
 * test. Reopen tears both down and builds them again over the same folder. Store writes schemes
 * straight into the connection table. Modal dialogs and message boxes are answered by
 * TModalAnswers and TMessageBoxes, which both act from the event loop.
 */
#include "../records/modal_answers.h"
#include "config/dmmain.h"
#include "link/conn_table.h"
#include "link/frmeditconfig.h"
#include "link/frmviewconfig.h"
#include "link/link_actions.h"
#include "link/link_control.h"
#include "link/null_link.h"
#include "message_boxes.h"
#include "widgets/ccboard.h"
#include "widgets/ccresource.h"
#include "window/frmmain.h"
#include "window/main_actions.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class LinkWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data module, the ini file and the connection table all live in this folder, so
        // nothing can run without it.
        ASSERT_TRUE(folder.isValid());
        resource.LoadImages(QStringLiteral(TESSALY_PROGRAM_DIR "/png"));
        // The ini file is written before Open, so the data module finds an engine section when it
        // is created.
        QFile ini(folder.filePath(QStringLiteral("lumoguicfg.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[engine]\nEngineFileName=/usr/games/fairy-stockfish\n");
    }
    // The data module must be created and initialised before the window, because the window takes
    // it by reference; FormCreate then builds the actions that the tests look up.
    void Open() {
        dm = std::make_unique<TdmMain>(folder.path());
        dm->DataModuleCreate();
        window = std::make_unique<TfrmMain>(*dm, resource);
        window->FormCreate();
    }
    // The window goes first because it holds a reference to the data module. The choices made
    // before this call are expected to come back in the rebuilt window.
    void Reopen() {
        window->close();
        window.reset();
        dm.reset();
        Open();
    }
    // Looks the action up by object name and gives null when no action has that name.
    QAction* Action(const char* name) const {
        return window->findChild<QAction*>(QLatin1String(name));
    }
    // Only the name, the title and two drawing values are set; the rest keep the TConnConfig
    // defaults. A failed ASSERT here leaves only this helper, not the test.
    void Store(const QString& name, const QString& title) {
        TConnConfig config;
        config.proj_name = name;
        config.title = title;
        config.mask_radius = 6;
        config.square_width = 40;
        ASSERT_TRUE(TConnTable(dm->LinkConnectionName()).Insert(config));
    }

    QTemporaryDir folder;
    TccResource resource;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TfrmMain> window;
};

TEST_F(LinkWindowTest, MenuAndToolBarHoldTheLinkCommands) {
    Open();
    QMenu* menu = nullptr;
    QStringList titles;
    for (QAction* entry : window->menuBar()->actions()) {
        titles << entry->text();
        if (entry->text() == QStringLiteral("连线(&C)"))
            menu = entry->menu();
    }
    ASSERT_NE(menu, nullptr);
    // The link menu must sit directly before the help menu: its index plus one is the help menu's
    // index.
    EXPECT_EQ(titles.indexOf(QStringLiteral("连线(&C)")) + 1,
              titles.indexOf(QStringLiteral("帮助(&H)")));
    QStringList captions;
    // Separators are skipped, so the list holds only the commands in order.
    for (QAction* entry : menu->actions()) {
        if (!entry->isSeparator())
            captions << entry->text();
    }
    EXPECT_EQ(captions, QStringList({"连接", "断开", "自动模式", "人机模式", "自动刷新", "同步棋盘",
                                     "扫描频率", "走子延时", "方案选择", "走子方式", "方案管理",
                                     "自动打擂"}));
    // The state each action has at a first start. Disconnect and sync are off because nothing is
    // linked yet; the checked entries are the default scan rate, delay, move type and arena
    // switch.
    const struct {
        const char* name;
        const char* caption;
        bool enabled, checked;
    } items[] = {
        {"actConnectRedFirst", "轮到红方走棋", true, false},
        {"actConnectBlackFirst", "轮到黑方走棋", true, false},
        {"actDisconnect", "断开", false, false},
        {"actAutoMode", "自动模式", true, true},
        {"actManualMode", "人机模式", true, false},
        {"dxbbtnAutoRefresh", "自动刷新", true, true},
        {"actSyncBoard", "同步棋盘", false, false},
        {"dxbtnScanFrequen0", "2次/秒", true, false},
        {"dxbtnScanFrequen1", "5次/秒", true, true},
        {"dxbtnScanFrequen3", "20次/秒", true, false},
        {"dxbbtnMoveDelay0", "无", true, false},
        {"dxbbtnMoveDelay1", "0.5秒", true, true},
        {"dxbbtnMoveDelay3", "2秒", true, false},
        {"dxbtnMoveType0", "YT", true, true},
        {"dxbtnMoveType2", "BF", true, false},
        {"actConnectManage", "方案管理", true, false},
        {"dxBarAutoButton", "自动打擂", true, true},
    };
    for (const auto& item : items) {
        QAction* action = Action(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption)) << item.name;
        EXPECT_EQ(action->isEnabled(), item.enabled) << item.name;
        EXPECT_EQ(action->isChecked(), item.checked) << item.name;
    }

    auto* bar = window->findChild<QToolBar*>(QStringLiteral("tbConnect"));
    ASSERT_NE(bar, nullptr);
    QStringList onBar;
    for (QAction* entry : bar->actions()) {
        // The description label is a widget placed on the toolbar and is listed as "desc". Every
        // other entry that is not a separator is listed by its text.
        if (QWidget* widget = bar->widgetForAction(entry);
            widget && widget->objectName() == QStringLiteral("dxbbtnConnDesc"))
            onBar << QStringLiteral("desc");
        else if (!entry->isSeparator())
            onBar << entry->text();
    }
    // Only the first nine entries are compared, so anything after them is not checked.
    EXPECT_EQ(onBar.mid(0, 9), QStringList({"连接", "断开", "自动模式", "人机模式", "自动刷新",
                                            "同步棋盘", "desc", "自动打擂", "自动开局库"}));
    auto* desc = window->findChild<QLabel*>(QStringLiteral("dxbbtnConnDesc"));
    // The label joins the scheme name (a placeholder when none is chosen), the scan rate and the
    // move delay, each followed by a space.
    EXPECT_EQ(desc->text(), QStringLiteral("<无> 5次/秒 0.5秒 "));
}

TEST_F(LinkWindowTest, ChoicesComeBackAtTheNextStartWithTheirHandlersRun) {
    Open();
    Store(QStringLiteral("对弈室"), QStringLiteral("象棋;对弈"));
    // With no name passed, no scheme is chosen. The stored scheme is at index 1 of the menu, after
    // one other entry.
    window->LinkActions().LoadConfigList(QString());
    QMenu* schemes = window->findChild<QMenu*>(QStringLiteral("dxbsiSelectConfig"));
    ASSERT_EQ(schemes->actions().size(), 2);
    schemes->actions()[1]->trigger();
    Action("dxbtnScanFrequen3")->trigger();
    Action("dxbbtnMoveDelay0")->trigger();
    Action("dxbtnMoveType2")->trigger();
    Action("dxBarAutoButton")->trigger();
    // Switching the arena off leaves the connect timer stopped.
    EXPECT_FALSE(window->Link().ConnectTimer().isActive());
    Reopen();

    EXPECT_TRUE(Action("dxbtnScanFrequen3")->isChecked());
    EXPECT_TRUE(Action("dxbbtnMoveDelay0")->isChecked());
    EXPECT_TRUE(Action("dxbtnMoveType2")->isChecked());
    EXPECT_FALSE(Action("dxBarAutoButton")->isChecked());
    EXPECT_EQ(window->Link().ScanChoice(), 3);
    EXPECT_EQ(window->Link().DelayChoice(), 0);
    EXPECT_EQ(window->Link().MoveType(), 2);
    EXPECT_FALSE(window->Link().AutoArena());
    EXPECT_EQ(window->Link().SchemeName(), QStringLiteral("对弈室"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("dxbbtnConnDesc"))->text(),
              QStringLiteral("对弈室 20次/秒 无 "));
    schemes = window->findChild<QMenu*>(QStringLiteral("dxbsiSelectConfig"));
    ASSERT_EQ(schemes->actions().size(), 2);
    EXPECT_TRUE(schemes->actions()[1]->isChecked());
    // The window and the data module are destroyed first; after that the ini file must hold
    // YtAuto=0.
    window->close();
    window.reset();
    dm.reset();
    QFile ini(folder.filePath(QStringLiteral("lumoguicfg.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("YtAuto=0"));
}

TEST_F(LinkWindowTest, LinkingWithoutASchemeOrWindowIsExplained) {
    Open();
    {
        // The scope closes this recorder before the second one starts, so the second check reads
        // its box at index 0.
        TMessageBoxes boxes;
        Action("actConnectRedFirst")->trigger();
        // qWaitFor keeps the event loop running, so the recorder's timer can find the modal box
        // and press it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.Seen.isEmpty(); }, 5000));
        EXPECT_EQ(boxes.Seen[0].caption, QStringLiteral("提示信息"));
        EXPECT_EQ(boxes.Seen[0].text, QStringLiteral("请选择要连接的方案！"));
        EXPECT_EQ(boxes.Seen[0].icon, QMessageBox::Critical);
    }
    Store(QStringLiteral("对弈室"), QStringLiteral("象棋;对弈"));
    // A scheme is now chosen, but no window carries its title, so the failure message changes.
    window->LinkActions().LoadConfigList(QStringLiteral("对弈室"));
    TMessageBoxes boxes;
    Action("actConnectBlackFirst")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.Seen.isEmpty(); }, 5000));
    EXPECT_EQ(boxes.Seen[0].text, QStringLiteral("没找到标题包含 <象棋;对弈> 的窗口."));
    // A failed link leaves the connect commands enabled and disconnect disabled.
    EXPECT_TRUE(Action("actConnectRedFirst")->isEnabled());
    EXPECT_FALSE(Action("actDisconnect")->isEnabled());
}

// The manager over connect.bin: a scheme added, refused, renamed and deleted through the dialogs.
TEST_F(LinkWindowTest, ManagerAddsEditsAndDeletesSchemes) {
    Open();
    Store(QStringLiteral("甲"), QStringLiteral("甲室"));
    // A null screen lets the manager run without any real window behind it.
    TNullLinkScreen screen;
    TfrmViewConfig manager(dm->LinkConnectionName(), screen, QStringLiteral("甲"));
    ASSERT_EQ(manager.cxtlConfig->topLevelItemCount(), 1);

    // The next TfrmEditConfig that opens runs the queued handler. The recorder presses the button
    // on the error boxes raised inside it.
    TModalAnswers answers;
    TMessageBoxes boxes;
    // A new scheme starts from the focused one without its name; a taken name is refused.
    answers.Next<TfrmEditConfig>([](TfrmEditConfig& editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("增加方案"));
        EXPECT_EQ(editor.edtProjName->text(), QString());
        EXPECT_EQ(editor.edtHwndCaption->text(), QStringLiteral("甲室"));
        // The padding is removed, so the name becomes the taken 甲: the box is shown and the dialog
        // stays open. The second name is then accepted.
        editor.edtProjName->setText(QStringLiteral(" 甲 "));
        editor.btnOkClick();
        editor.edtProjName->setText(QStringLiteral(" 乙 "));
        editor.btnOkClick();
    });
    manager.btnAddClick();
    // Exactly one box, so the accepted second name raised none.
    ASSERT_EQ(boxes.Seen.size(), 1);
    EXPECT_EQ(boxes.Seen[0].text, QStringLiteral("方案名称重复!"));
    ASSERT_EQ(manager.cxtlConfig->topLevelItemCount(), 2);
    EXPECT_EQ(manager.cxtlConfig->currentItem()->text(0), QStringLiteral("乙"));
    std::optional<QList<TConnConfig>> stored = TConnTable(dm->LinkConnectionName()).ReadAll();
    ASSERT_TRUE(stored && stored->size() == 2);
    EXPECT_EQ((*stored)[1].proj_name, QStringLiteral("乙"));
    EXPECT_EQ((*stored)[1].square_width, 40) << "the focused scheme's values";

    // Renamed without a clash: the old row goes, the new one comes.
    answers.Next<TfrmEditConfig>([](TfrmEditConfig& editor) {
        // An empty window title is refused first. The rename that follows replaces the stored row.
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("修改方案"));
        editor.edtHwndCaption->setText(QString());
        editor.btnOkClick();
        editor.edtHwndCaption->setText(QStringLiteral("丙室"));
        editor.edtProjName->setText(QStringLiteral("丙"));
        editor.btnOkClick();
    });
    manager.btnEditClick();
    ASSERT_EQ(boxes.Seen.size(), 2);
    EXPECT_EQ(boxes.Seen[1].text, QStringLiteral("窗口标题关键字不能为空！"));
    // Column 1 of the list shows the window title.
    EXPECT_EQ(manager.cxtlConfig->currentItem()->text(1), QStringLiteral("丙室"));
    stored = TConnTable(dm->LinkConnectionName()).ReadAll();
    ASSERT_TRUE(stored && stored->size() == 2);
    EXPECT_EQ((*stored)[1].proj_name, QStringLiteral("丙"));

    // The delete confirmation asks a question, so Yes must be pressed for the row to go.
    boxes.Answer = QMessageBox::Yes;
    manager.btnDeleteClick();
    ASSERT_EQ(boxes.Seen.size(), 3);
    EXPECT_EQ(boxes.Seen[2].text, QStringLiteral("确定要删除连接方案 <丙> 吗?"));
    EXPECT_EQ(boxes.Seen[2].icon, QMessageBox::Question);
    stored = TConnTable(dm->LinkConnectionName()).ReadAll();
    ASSERT_TRUE(stored && stored->size() == 1);
    EXPECT_EQ((*stored)[0].proj_name, QStringLiteral("甲"));
    EXPECT_EQ(manager.cxtlConfig->topLevelItemCount(), 1);
    // No handler is left waiting, so every dialog the test queued did open.
    EXPECT_EQ(answers.Pending(), 0);
}

} // namespace
