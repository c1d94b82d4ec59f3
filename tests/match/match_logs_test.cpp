#include "engine/protocol_log.h"
#include "qt_printers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A match starts several engines in the same second: each keeps a protocol log of its own, the
// first under the plain name.
TEST(MatchLogs, EnginesStartedInTheSameSecondKeepTheirOwnLog) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime now(QDate(2026, 12, 13), QTime(10, 15, 0));
    TProtocolLog logs[3];
    for (TProtocolLog& log : logs)
        ASSERT_TRUE(log.Open(dir.path(), now));
    const QString base = QStringLiteral("uci_20261213_101500");
    const QString expected[] = {base + ".log", base + "_2.log", base + "_3.log"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(QFileInfo(logs[i].FileName()).fileName(), expected[i]);
        logs[i].Write(QStringLiteral("engine %1").arg(i), TProtocolLog::TKind::Gui);
        logs[i].Close();
    }
    for (int i = 0; i < 3; ++i) {
        QFile file(dir.filePath(expected[i]));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(QStringLiteral("[GUI]engine %1").arg(i).toUtf8()));
    }
}

} // namespace
