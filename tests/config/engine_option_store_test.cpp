#include "config/configdb.h"
#include "config/engine_option_store.h"
#include "qt_printers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TValues = QMap<QString, QString>;

class EngineOptionStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Reopen();
    }
    void Reopen() {
        QStringList warnings;
        ASSERT_TRUE(config.Open(dir.filePath(QStringLiteral("config2.bin")), warnings));
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    }
    TEngineOptionStore Store() const { return TEngineOptionStore(config.ConnectionName()); }

    QTemporaryDir dir;
    TConfigDatabase config{QStringLiteral("option_store_test")};
};

} // namespace

TEST_F(EngineOptionStoreTest, ValuesAreKeptPerProgramAndReplacedWhole) {
    const QString fairy = QStringLiteral("/usr/games/fairy-stockfish");
    const QString other = QStringLiteral("/opt/engines/other's engine");
    // Quotes and SQL-looking text go in and come out as they are.
    const TValues tricky = {{QStringLiteral("Book File"), QStringLiteral("a'b\"; DROP TABLE x;--")},
                            {QStringLiteral("Threads"), QStringLiteral("2")}};
    TEngineOptionStore store = Store();
    ASSERT_TRUE(store.Save(fairy, tricky)) << store.LastError().toStdString();
    ASSERT_TRUE(store.Save(other, {{QStringLiteral("Hash"), QStringLiteral("64")}}));
    EXPECT_EQ(Store().Load(fairy), tricky);

    ASSERT_TRUE(store.Save(fairy, {{QStringLiteral("Hash"), QStringLiteral("32")}}));
    EXPECT_EQ(Store().Load(fairy), (TValues{{QStringLiteral("Hash"), QStringLiteral("32")}}))
        << "names no longer given are dropped";
    EXPECT_EQ(Store().Load(other), (TValues{{QStringLiteral("Hash"), QStringLiteral("64")}}));
    ASSERT_TRUE(store.Save(other, {}));
    EXPECT_TRUE(Store().Load(other).isEmpty());

    // The extra table does not make the file look foreign to the next start.
    config.Close();
    Reopen();
    EXPECT_TRUE(config.Existed());
    EXPECT_EQ(Store().Load(fairy), (TValues{{QStringLiteral("Hash"), QStringLiteral("32")}}));
}

TEST_F(EngineOptionStoreTest, AClosedDatabaseStoresNothingAndSaysSo) {
    config.Close();
    TEngineOptionStore store = Store();
    EXPECT_FALSE(store.Save(QStringLiteral("engine"), {{QStringLiteral("Hash"), "8"}}));
    EXPECT_FALSE(store.LastError().isEmpty());
    EXPECT_TRUE(store.Load(QStringLiteral("engine")).isEmpty());
}
