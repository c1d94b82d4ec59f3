#include "config/dmmain.h"
#include "link/conn_table.h"
#include "link/scheme_list.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
    for (const auto& c : cases)
        EXPECT_EQ(SplitTitleKeywords(QString::fromUtf8(c.title)), c.keywords) << c.title;
}

TEST_F(ConnTableTest, RowsComeBackInTableOrderWithEveryValue) {
    TConnTable table = Table();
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
    config.signatures[0] = 0xFEDCBA98LL;
    config.signatures[13] = 2147483648LL;
    ASSERT_TRUE(table.Insert(config));
    const auto rows = table.ReadAll();
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ(rows->at(0).signatures[0], 0xFEDCBA98LL);
    EXPECT_EQ(rows->at(0).signatures[13], 2147483648LL);
    EXPECT_EQ(std::uint32_t(rows->at(0).signatures[0]), 0xFEDCBA98u);
}

TEST_F(ConnTableTest, DuplicateCheckAndBothDeletes) {
    TConnTable table = Table();
    ASSERT_TRUE(table.Insert(Scheme(QStringLiteral("甲"))));
    ASSERT_TRUE(table.Insert(Scheme(QStringLiteral("乙"))));
    EXPECT_EQ(table.Exists(QStringLiteral("甲")), std::optional<bool>(true));
    EXPECT_EQ(table.Exists(QStringLiteral("丙")), std::optional<bool>(false));
    // The key refuses a second row of the same name.
    EXPECT_FALSE(table.Insert(Scheme(QStringLiteral("甲"))));
    EXPECT_FALSE(table.LastError().isEmpty());

    EXPECT_TRUE(table.Delete(QStringLiteral("甲"), true));
    EXPECT_TRUE(table.Delete(QStringLiteral("乙"), false));
    EXPECT_EQ(table.Exists(QStringLiteral("甲")), std::optional<bool>(false));
    EXPECT_TRUE(table.ReadAll()->isEmpty());
}

TEST_F(ConnTableTest, ASignatureThatIsNotANumberIsAnErrorNotAZero) {
    QSqlQuery query(QSqlDatabase::database(dm->LinkConnectionName()));
    ASSERT_TRUE(query.exec(
        QStringLiteral("insert into conn (proj_name, title, rk) values ('坏', 't', 'abc')")));
    TConnTable table = Table();
    EXPECT_FALSE(table.ReadAll().has_value());
    EXPECT_TRUE(table.LastError().contains(QStringLiteral("rk")));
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
    EXPECT_EQ(list.SchemeAt(0), nullptr);
    ASSERT_NE(list.SchemeAt(1), nullptr);
    EXPECT_EQ(*list.SchemeAt(1), Scheme(QStringLiteral("甲"), 7));
    EXPECT_EQ(list.SchemeAt(2), nullptr);
    EXPECT_EQ(list.SchemeAt(-1), nullptr);
}
