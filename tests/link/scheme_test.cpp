/*
 * Tests how connection schemes are stored and chosen. Covered are title keyword splitting,
 * TConnTable's reads and writes over "connect.bin" in a fresh folder, finding the window to link
 * among many, and the TSchemeList menu model. Scheme() builds a record whose fields are all set,
 * so each round trip compares every column. ConnTableTest creates the database through the data
 * module. The damaged-file test writes raw SQL through the same connection, so values TConnTable
 * never writes still reach its reader.
 */
#include "config/dmmain.h"
#include "fake_link.h"
#include "link/conn_table.h"
#include "link/scheme_list.h"
#include "link/window_finder.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Every field is set, and the 14 signatures run from firstSignature to firstSignature+13. Rows
// from different calls therefore differ, and equality after a round trip checks each column.
TConnConfig Scheme(const QString& name, std::int64_t firstSignature = 1) {
    TConnConfig config;
    config.proj_name = name;
    config.title = QStringLiteral("对弈;大厅");
    config.x = 31;
    config.y = -4;
    config.formx = 200;
    config.formy = 150;
    config.mask_radius = 9;
    config.square_width = 47;
    for (int k = 0; k < 14; ++k)
        config.signatures[size_t(k)] = firstSignature + k;
    return config;
}

// A data module over a fresh folder: "connect.bin" made by the program's own create statement.
class ConnTableTest : public ::testing::Test {
protected:
    // The folder must be valid before the data module creates "connect.bin" in it with the
    // program's own statement.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        dm = std::make_unique<TdmMain>(dir.path());
        dm->DataModuleCreate();
    }
    TConnTable Table() const { return TConnTable(dm->LinkConnectionName()); }

    QTemporaryDir dir;
    std::unique_ptr<TdmMain> dm;
};

} // namespace

TEST(SplitTitleKeywords, SkipsEmptyPiecesAndKeepsInnerBlanks) {
    const struct {
        const char* title;
        QStringList keywords;
    } cases[] = {
        {"", {}},
        {";", {}},
        {"中国象棋", {QStringLiteral("中国象棋")}},
        {"a;;b", {QStringLiteral("a"), QStringLiteral("b")}},
        {"a;b;", {QStringLiteral("a"), QStringLiteral("b")}},
        {";game room ; x", {QStringLiteral("game room "), QStringLiteral(" x")}},
    };
    // Pieces left empty by a leading, doubled or trailing ';' are dropped, and blanks inside a
    // piece stay. So ";game room ; x" gives "game room " and " x".
    for (const auto& c : cases)
        EXPECT_EQ(SplitTitleKeywords(QString::fromUtf8(c.title)), c.keywords) << c.title;
}

TEST_F(ConnTableTest, RowsComeBackInTableOrderWithEveryValue) {
    TConnTable table = Table();
    // Named and inserted out of name order, so the check below shows rows come back in insertion
    // order and not sorted by name.
    const TConnConfig second = Scheme(QStringLiteral("乙"), 100);
    const TConnConfig first = Scheme(QStringLiteral("甲"), 200);
    ASSERT_TRUE(table.Insert(second)) << table.LastError().toStdString();
    ASSERT_TRUE(table.Insert(first));
    const auto rows = table.ReadAll();
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ(rows->at(0), second);
    EXPECT_EQ(rows->at(1), first);
}

TEST_F(ConnTableTest, SignatureAboveTheSignedRangeRoundTripsAsDecimalText) {
    TConnTable table = Table();
    TConnConfig config = Scheme(QStringLiteral("高位"));
    // Both values lie above the signed 32-bit maximum of 2147483647. They must come back unchanged
    // as 64-bit values and as the same unsigned 32-bit pattern.
    config.signatures[0] = 0xFEDCBA98LL;
    config.signatures[13] = 2147483648LL;
    ASSERT_TRUE(table.Insert(config));
    const auto rows = table.ReadAll();
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ(rows->at(0).signatures[0], 0xFEDCBA98LL);
    EXPECT_EQ(rows->at(0).signatures[13], 2147483648LL);
    EXPECT_EQ(std::uint32_t(rows->at(0).signatures[0]), 0xFEDCBA98u);
}

TEST_F(ConnTableTest, StoredSignaturesStillMatchThePiecesOnScreen) {
    TFakeDesktop desk;
    const QString start =
        QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR");
    desk.Show(start);
    // Calibration of the painted start position gives the real signatures a link would store.
    const TConnConfig scheme = desk.Scheme();
    // The painted pieces give CRCs on both sides of 2^31.
    ASSERT_TRUE(std::any_of(scheme.signatures.begin(), scheme.signatures.end(),
                            [](std::int64_t crc) { return crc > 2147483647LL; }));
    TConnTable table = Table();
    ASSERT_TRUE(table.Insert(scheme));
    const auto rows = table.ReadAll();
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ(rows->at(0), scheme);
    // Reading the board through the stored scheme gives the painted position, so the signatures
    // survive storage exactly enough to match pieces.
    EXPECT_EQ(ReadCodes(desk, TFakeDesktop::kBoard, rows->at(0)), TFakeDesktop::Codes(start));
}

TEST_F(ConnTableTest, DuplicateCheckAndBothDeletes) {
    TConnTable table = Table();
    ASSERT_TRUE(table.Insert(Scheme(QStringLiteral("甲"))));
    ASSERT_TRUE(table.Insert(Scheme(QStringLiteral("乙"))));
    EXPECT_EQ(table.Exists(QStringLiteral("甲")), std::optional<bool>(true));
    EXPECT_EQ(table.Exists(QStringLiteral("丙")), std::optional<bool>(false));
    // The key refuses a second row of the same name.
    EXPECT_FALSE(table.Insert(Scheme(QStringLiteral("甲"))));
    // A refused insert leaves an error text for the caller to show.
    EXPECT_FALSE(table.LastError().isEmpty());

    // Both values of Delete's second argument remove the named row.
    EXPECT_TRUE(table.Delete(QStringLiteral("甲"), true));
    EXPECT_TRUE(table.Delete(QStringLiteral("乙"), false));
    EXPECT_EQ(table.Exists(QStringLiteral("甲")), std::optional<bool>(false));
    EXPECT_TRUE(table.ReadAll()->isEmpty());
}

// A damaged file: text or a value beyond 32 bits in a number column is an error naming the
// column, never a zero or a number wrapped around.
TEST_F(ConnTableTest, ANumberColumnThatIsNoUsableIntegerIsAnError) {
    // Each case stores one bad value in one column. Text is in rk and square_width. 4294967344 is
    // 2^32 + 48, which truncation to 32 bits would turn into 48. -2147483649 is one below the
    // 32-bit minimum, and the last case is the 64-bit maximum.
    const struct {
        const char* column;
        const char* value;
    } cases[] = {{"rk", "'abc'"},
                 {"square_width", "'abc'"},
                 {"square_width", "4294967344"},
                 {"x", "-2147483649"},
                 {"mask_radius", "9223372036854775807"}};
    for (const auto& c : cases) {
        QSqlQuery query(QSqlDatabase::database(dm->LinkConnectionName()));
        // The table is emptied first, so the bad row is the only one read.
        ASSERT_TRUE(query.exec(QStringLiteral("delete from conn")));
        ASSERT_TRUE(query.exec(QStringLiteral("insert into conn (proj_name, title, %1) values "
                                              "('坏', 't', %2)")
                                   .arg(QLatin1String(c.column), QLatin1String(c.value))));
        TConnTable table = Table();
        // The whole read fails rather than skipping or clamping the bad row, and the error names
        // the column.
        EXPECT_FALSE(table.ReadAll().has_value()) << c.column << " " << c.value;
        EXPECT_TRUE(table.LastError().contains(QLatin1String(c.column)))
            << table.LastError().toStdString();
    }
    // The widest values that are 32-bit numbers are read as they are.
    QSqlQuery query(QSqlDatabase::database(dm->LinkConnectionName()));
    ASSERT_TRUE(query.exec(QStringLiteral("delete from conn")));
    // Exactly the 32-bit minimum and maximum, which must not be refused.
    ASSERT_TRUE(query.exec(QStringLiteral("insert into conn (proj_name, title, x, square_width) "
                                          "values ('宽', 't', -2147483648, 2147483647)")));
    TConnTable table = Table();
    const auto rows = table.ReadAll();
    ASSERT_TRUE(rows.has_value()) << table.LastError().toStdString();
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->at(0).x, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(rows->at(0).square_width, std::numeric_limits<std::int32_t>::max());
}

// Many top-level windows, listed from the bottom of the stacking order up: of those that
// match, the topmost is linked, however many lie below it.
class TManyWindows final : public TForwardingScreen {
public:
    using TForwardingScreen::TForwardingScreen;
    // Windows 1 to 300, bottom of the stacking order first.
    std::vector<TLinkWindow> TopLevelWindows() override {
        std::vector<TLinkWindow> windows;
        for (TLinkWindow window = 1; window <= 300; ++window)
            windows.push_back(window);
        return windows;
    }
    QString Title(TLinkWindow window) override {
        // Only windows 20 and 290 carry a matching title.
        return window == 20 || window == 290 ? QStringLiteral("对局室") : QStringLiteral("别的");
    }
    std::optional<QRect> WindowRect(TLinkWindow window) override {
        // Every window is 800 by 800 except window 295, which is 100 by 100.
        return window == 295 ? QRect(0, 0, 100, 100) : QRect(0, 0, 800, 800);
    }
};

TEST(FindLinkWindow, TakesTheTopmostMatchingWindowOfAnyNumber) {
    TFakeDesktop desktop;
    TManyWindows screen(desktop);
    TConnConfig scheme = desktop.Scheme();
    // Of the two matches, 290 comes later in the bottom-up list, so it is the topmost.
    EXPECT_EQ(FindLinkWindow(screen, scheme), 290u);
    // A width too large for any window, and one whose eight pitches overflow 32 bits.
    for (std::int32_t width : {200, 1 << 29}) {
        scheme.square_width = width;
        EXPECT_EQ(FindLinkWindow(screen, scheme), 0u) << width;
    }
}

TEST(SchemeList, NoneEntryFirstAndTheNamedSchemeSelected) {
    const QList<TConnConfig> stored = {Scheme(QStringLiteral("甲")), Scheme(QStringLiteral("乙"))};
    const struct {
        QList<TConnConfig> schemes;
        const char* savedName;
        const char* selected; // nullptr: no scheme for the link
        int checked;
    } cases[] = {
        {{}, "", nullptr, 0},     {{}, "甲", nullptr, 0},         {stored, "乙", "乙", 2},
        {stored, "", nullptr, 0}, {stored, "已删除", nullptr, 0}, // a saved name no longer there
    };
    // The entries always number the schemes plus one, and the leading "<无>" entry carries no
    // config. A saved name that matches selects that scheme, and the checked index counts the none
    // entry, so 乙 is 2. Any other name selects nothing and checks 0.
    for (const auto& c : cases) {
        TSchemeList list;
        const QString saved = QString::fromUtf8(c.savedName);
        const TConnConfig* selected = list.LoadConfigList(c.schemes, saved);
        ASSERT_EQ(list.Entries().size(), c.schemes.size() + 1) << c.savedName;
        EXPECT_EQ(list.Entries()[0].Caption, QStringLiteral("<无>"));
        EXPECT_FALSE(list.Entries()[0].Config.has_value());
        if (c.selected) {
            ASSERT_NE(selected, nullptr) << c.savedName;
            EXPECT_EQ(selected->proj_name, QString::fromUtf8(c.selected));
        } else {
            EXPECT_EQ(selected, nullptr) << c.savedName;
        }
        EXPECT_EQ(list.CheckedIndex(saved), c.checked) << c.savedName;
    }
}

TEST(SchemeList, ClickedEntriesHandOverTheirScheme) {
    TSchemeList list;
    list.LoadConfigList({Scheme(QStringLiteral("甲"), 7)}, QString());
    // Index 0 is the none entry. Indexes past the last scheme or below zero give null rather than
    // failing.
    EXPECT_EQ(list.SchemeAt(0), nullptr);
    ASSERT_NE(list.SchemeAt(1), nullptr);
    EXPECT_EQ(*list.SchemeAt(1), Scheme(QStringLiteral("甲"), 7));
    EXPECT_EQ(list.SchemeAt(2), nullptr);
    EXPECT_EQ(list.SchemeAt(-1), nullptr);
}
