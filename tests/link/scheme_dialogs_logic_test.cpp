/*
 * Tests the logic behind the scheme manager and scheme editor dialogs, using a fake desktop and a
 * real "connect.bin" table in a temporary folder. Each test builds a data module over a fresh
 * folder, so the scheme table starts empty. It then drives either the manager (listing, focus, new
 * records, deleting, a timed connection test) or the editor (spy calibration, automatic board
 * finding, the Ok checks), and checks both their emitted signals and the rows left in the table.
 * The fake desktop paints the start position unless a test shows another board.
 */
#include "config/dmmain.h"
#include "fake_link.h"
#include "link/conn_table.h"
#include "link/scheme_editor.h"
#include "link/scheme_manager.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The start position in the board notation the fake desktop paints; every reading in these tests
// is compared with its codes.
const QString kStart =
    QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR");

// "connect.bin" of a fresh folder and the painted outside window showing the start position.
class SchemeDialogsTest : public ::testing::Test {
protected:
    // The order matters: the temporary folder must exist before the data module is made over it,
    // and DataModuleCreate must run before any table is opened through the link connection name.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        dm = std::make_unique<TdmMain>(dir.path());
        dm->DataModuleCreate();
        desk.Show(kStart);
    }
    // A new table object over the module's link connection on each call, so reads see whatever the
    // dialogs have written meanwhile.
    TConnTable Table() const { return TConnTable(dm->LinkConnectionName()); }
    // Names of the stored rows in table order. A failed read gives an empty list, so a broken
    // table shows up as a name mismatch instead of an abort.
    QStringList StoredNames() const {
        QStringList names;
        for (const TConnConfig& row : Table().ReadAll().value_or(QList<TConnConfig>()))
            names << row.proj_name;
        return names;
    }
    // The scheme the fake desktop calibrates to, under another name, so stored rows differ only by
    // their names.
    TConnConfig Named(const char* name) const {
        TConnConfig config = desk.Scheme();
        config.proj_name = QString::fromUtf8(name);
        return config;
    }

    QTemporaryDir dir;
    std::unique_ptr<TdmMain> dm;
    TFakeDesktop desk;
};

TEST_F(SchemeDialogsTest, ManagerListsAddsAndDeletes) {
    TSchemeManager manager(dm->LinkConnectionName(), desk);
    ASSERT_TRUE(manager.Load());
    EXPECT_EQ(manager.Focused(), -1);
    // Nothing focused: a new scheme has only a usable sampling radius.
    TConnConfig fresh;
    fresh.mask_radius = 8;
    EXPECT_EQ(manager.NewRecord(), fresh);

    // These rows are inserted behind the manager's back, so the manager only sees them after the
    // second Load.
    for (const char* name : {"甲", "乙"})
        ASSERT_TRUE(Table().Insert(Named(name)));
    ASSERT_TRUE(manager.Load());
    EXPECT_EQ(manager.Rows().size(), 2);
    // A load that finds rows focuses the first one.
    EXPECT_EQ(manager.Focused(), 0);
    manager.FocusName(QStringLiteral("乙"));
    EXPECT_EQ(manager.Focused(), 1);
    // An unknown name leaves the focus where it was, on 乙.
    manager.FocusName(QStringLiteral("无此方案"));
    EXPECT_EQ(manager.Focused(), 1);
    // A new scheme starts as the focused one without its name.
    TConnConfig copy = Named("乙");
    copy.proj_name.clear();
    EXPECT_EQ(manager.NewRecord(), copy);
    // The added row goes at the end of the list and takes the focus: two rows before it, so index
    // 2.
    manager.Added(Named("丙"));
    EXPECT_EQ(manager.Focused(), 2);

    EXPECT_EQ(manager.DeleteQuestion(), QStringLiteral("确定要删除连接方案 <丙> 吗?"));
    manager.SetFocused(0);
    // 丙 was only added to the manager's list and never inserted, so the table keeps just 乙. The
    // list drops 甲 and keeps 乙 and 丙, with 乙 first.
    ASSERT_TRUE(manager.DeleteFocused());
    EXPECT_EQ(StoredNames(), QStringList({"乙"}));
    EXPECT_EQ(manager.Rows().size(), 2);
    EXPECT_EQ(manager.Rows()[0].proj_name, QStringLiteral("乙"));
}

TEST_F(SchemeDialogsTest, ConnectionTestShowsWhatTheSchemeReads) {
    ASSERT_TRUE(Table().Insert(Named("甲")));
    TSchemeManager manager(dm->LinkConnectionName(), desk);
    ASSERT_TRUE(manager.Load());
    QSignalSpy read(&manager, &TSchemeManager::CodesRead);
    // Succeeds because the fake desktop shows a window whose title matches one of the focused
    // scheme's keywords.
    ASSERT_TRUE(manager.StartTest());
    EXPECT_TRUE(manager.Timer().isActive());
    EXPECT_EQ(manager.Timer().interval(), 100);
    // Calling the slot directly performs one reading without running an event loop.
    manager.TimerTimer();
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0][0].value<TLinkCodes>(), TFakeDesktop::Codes(kStart));
    EXPECT_TRUE(manager.Timer().isActive()) << "the next reading is due";

    // Another row focused ends the test and empties the board.
    manager.SetFocused(0);
    EXPECT_FALSE(manager.Testing());
    EXPECT_EQ(read.last()[0].value<TLinkCodes>(), TLinkCodes{});

    // The window closing during a test ends it silently.
    ASSERT_TRUE(manager.StartTest());
    // The fake window disappears, so the next reading finds nothing.
    desk.MainThere = false;
    manager.TimerTimer();
    EXPECT_FALSE(manager.Testing());
    EXPECT_EQ(read.last()[0].value<TLinkCodes>(), TLinkCodes{});
    // No window: the message names the keywords.
    EXPECT_FALSE(manager.StartTest());
    // The message quotes the scheme's whole keyword string, separators included, inside the angle
    // brackets.
    EXPECT_EQ(manager.LastError(), QStringLiteral("没找到标题包含 <无此窗口;对局室> 的窗口."));
}

TEST_F(SchemeDialogsTest, SpyPicksTheWindowAndCalibratesWhereItRests) {
    TConnConfig record;
    record.mask_radius = 12;
    TSchemeEditor editor(record, dm->LinkConnectionName(), desk);
    // A record without a name opens the editor for adding; a named one gives "修改方案", as the Ok
    // test shows.
    EXPECT_EQ(editor.Caption(), QStringLiteral("增加方案"));
    QSignalSpy highlight(&editor, &TSchemeEditor::HighlightChanged);
    QSignalSpy titles(&editor, &TSchemeEditor::TitleTaken);
    QSignalSpy read(&editor, &TSchemeEditor::CodesRead);
    // The board's top-left intersection on screen, where a rook stands in the start position.
    const QPoint onRook = desk.BoardRect().topLeft() + desk.Origin;
    // The editor's own window bounds around the point; spying over them is ignored.
    const QRect ownBounds(onRook - QPoint(5, 5), QSize(300, 300));

    editor.SpyMoved(onRook + QPoint(20, 20), {});
    EXPECT_TRUE(highlight.isEmpty()) << "not spying before the press";
    editor.SpyPressed();
    editor.SpyMoved(onRook, ownBounds);
    EXPECT_TRUE(highlight.isEmpty()) << "nothing is spied over the editor itself";
    // A first rest outside the editor only picks the window: it frames the board and hands over
    // its title.
    editor.SpyMoved(onRook, {});
    ASSERT_EQ(highlight.size(), 1);
    EXPECT_EQ(highlight[0][0].toRect(), desk.BoardRect());
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0][0].toString(), desk.MainTitle);
    EXPECT_EQ(editor.Record(), record) << "the first rest only picks the window";

    // A second rest at the same point calibrates. Square width is pitch minus one, x is the
    // origin, and the sampling radius stays 12. The reading is emitted twice: empty first, then
    // the board's codes.
    editor.SpyMoved(onRook, {});
    EXPECT_EQ(editor.Record().square_width, desk.Pitch - 1);
    EXPECT_EQ(editor.Record().x, desk.Origin.x());
    EXPECT_EQ(editor.Record().mask_radius, 12);
    ASSERT_EQ(read.size(), 2); // emptied, then the reading
    EXPECT_EQ(read[1][0].value<TLinkCodes>(), TFakeDesktop::Codes(kStart));

    // Near the right edge there is no room for the search: nothing changes.
    const TConnConfig calibrated = editor.Record();
    // Sixty pixels in from the top-right corner, with two rests there.
    editor.SpyMoved(desk.BoardRect().topRight() + QPoint(-60, 40), {});
    editor.SpyMoved(desk.BoardRect().topRight() + QPoint(-60, 40), {});
    EXPECT_EQ(editor.Record(), calibrated);

    // Releasing ends spying and clears the frame with an empty rectangle.
    editor.SpyReleased();
    EXPECT_FALSE(editor.Spying());
    EXPECT_EQ(highlight.last()[0].toRect(), QRect());
}

// "自动识别": the board is found in the window the keywords name, calibrated and framed; a
// window that is missing or shows no start position is said.
TEST_F(SchemeDialogsTest, FindBoardCalibratesWithoutTheSpy) {
    TConnConfig record;
    record.mask_radius = 12;
    TSchemeEditor editor(record, dm->LinkConnectionName(), desk);
    QSignalSpy highlight(&editor, &TSchemeEditor::HighlightChanged);
    QSignalSpy read(&editor, &TSchemeEditor::CodesRead);
    // When no window carries the keyword, the not-found message comes back instead of an empty
    // string.
    EXPECT_EQ(editor.FindBoard(QStringLiteral("无此窗口")),
              QStringLiteral("没找到标题包含 <无此窗口> 的窗口."));
    // An empty string means success. The first keyword matches no window, so the board is found
    // through the second, despite the surrounding blanks.
    EXPECT_EQ(editor.FindBoard(QStringLiteral(" 无此窗口;对局室 ")), QString());
    EXPECT_EQ(editor.Record().square_width, desk.Pitch - 1);
    // Unlike spy calibration, the found origin may be off by up to two pixels in Manhattan length.
    EXPECT_LE((QPoint(editor.Record().x, editor.Record().y) - desk.Origin).manhattanLength(), 2);
    EXPECT_EQ(editor.Record().signatures, desk.Scheme().signatures);
    ASSERT_EQ(highlight.size(), 1);
    const QRect frame = highlight[0][0].toRect();
    EXPECT_TRUE(frame.contains(desk.BoardRect().topLeft() + desk.Origin));
    // The frame is nine pitches wide and contains the top-left intersection.
    EXPECT_EQ(frame.width(), 9 * desk.Pitch);
    ASSERT_FALSE(read.isEmpty());
    EXPECT_EQ(read.last()[0].value<TLinkCodes>(), TFakeDesktop::Codes(kStart));

    // A board with only the two kings shows no start position, so the message mentions "开局".
    desk.Show(QStringLiteral("4k4/9/9/9/9/9/9/9/9/4K4"));
    EXPECT_TRUE(editor.FindBoard(QStringLiteral("对局室")).contains(QStringLiteral("开局")));
}

TEST_F(SchemeDialogsTest, OkChecksThenReplacesTheOldRow) {
    ASSERT_TRUE(Table().Insert(Named("甲")));
    ASSERT_TRUE(Table().Insert(Named("乙")));
    TSchemeEditor editor(Named("乙"), dm->LinkConnectionName(), desk);
    EXPECT_EQ(editor.Caption(), QStringLiteral("修改方案"));
    const struct {
        const char* name;
        const char* title;
        const char* refusal;
    } refused[] = {
        {"  ", "对局室", "方案名称不能为空！"},
        {"丙", " ", "窗口标题关键字不能为空！"},
        {" 甲 ", "对局室", "方案名称重复!"},
    };
    // Each refusal leaves the table untouched. Refused cases are a blank name, a blank title, and
    // a name that is another row's once trimmed (" 甲 " against 甲).
    for (const auto& c : refused)
        EXPECT_EQ(editor.Accept(QString::fromUtf8(c.name), QString::fromUtf8(c.title)),
                  QString::fromUtf8(c.refusal))
            << c.name;
    EXPECT_EQ(StoredNames(), QStringList({"甲", "乙"}));

    // Kept name: no duplicate check, the row is replaced.
    EXPECT_EQ(editor.Accept(QStringLiteral("乙"), QStringLiteral(" 新标题 ")), QString());
    // The replaced row keeps its place as the second row, and its title is stored trimmed.
    std::optional<QList<TConnConfig>> rows = Table().ReadAll();
    ASSERT_TRUE(rows && rows->size() == 2);
    EXPECT_EQ(rows->at(1).title, QStringLiteral("新标题"));
    // Renamed: the old row goes.
    EXPECT_EQ(editor.Accept(QStringLiteral(" 丙 "), QStringLiteral("对局室")), QString());
    // Renaming removes the 乙 row, and the trimmed new name is stored in the table and in the
    // editor's record.
    EXPECT_EQ(StoredNames(), QStringList({"甲", "丙"}));
    EXPECT_EQ(editor.Record().proj_name, QStringLiteral("丙"));
    // The stored signatures are the ones the desktop's own calibration carries.
    EXPECT_EQ(Table().ReadAll()->at(1).signatures, desk.Scheme().signatures);
}

} // namespace
