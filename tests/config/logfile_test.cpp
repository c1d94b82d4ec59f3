#include "config/logfile.h"
#include "config/tessaly_error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LogFileTest : public ::testing::Test {
protected:
    QByteArray Contents() const {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    void Put(const QByteArray& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("last.pgn"));
    TLogFile log;
};

TEST_F(LogFileTest, WriteAddsCrLfAndNoConversion) {
    log.SetFileName(path);
    ASSERT_TRUE(log.Open(TLogFile::Disposition::CreateAlways));
    EXPECT_TRUE(log.IsEmpty());
    EXPECT_TRUE(log.Write(QByteArray("\xc5\xda\xb6\xfe\xc6\xbd\xce\xe5"), true)); // GB bytes
    EXPECT_TRUE(log.Write("a\nb", false));
    log.Close();
    EXPECT_EQ(Contents(), QByteArray("\xc5\xda\xb6\xfe\xc6\xbd\xce\xe5\r\na\nb"));
}

TEST_F(LogFileTest, OpenAlwaysOverwritesTheStartUnlessSeekToEnd) {
    Put("0123456789");
    log.SetFileName(path);
    ASSERT_TRUE(log.Open(TLogFile::Disposition::OpenAlways));
    EXPECT_FALSE(log.IsEmpty());
    log.Write("ab", false);
    log.SeekToEnd();
    log.Write("Z", true);
    log.Close();
    EXPECT_EQ(Contents(), QByteArray("ab23456789Z\r\n"));
}

TEST_F(LogFileTest, CreateAlwaysEmptiesAndRewriteInPlaceTruncates) {
    Put("old contents that are long");
    log.SetFileName(path);
    ASSERT_TRUE(log.Open(TLogFile::Disposition::CreateAlways));
    EXPECT_TRUE(log.IsEmpty());
    log.Write("first line");
    log.Write("second line");
    log.SeekToStart();
    ASSERT_TRUE(log.Truncate());
    log.Write("new");
    log.Flush();
    EXPECT_EQ(Contents(), QByteArray("new\r\n"));
}

TEST_F(LogFileTest, ClosedObjectRaisesTheFixedMessagesOrDoesNothing) {
    log.SetFileName(path);
    try {
        log.Close();
        FAIL() << "Close on a closed file must raise";
    } catch (const TessalyError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("文件没有打开!"));
    }
    try {
        (void)log.IsEmpty();
        FAIL() << "IsEmpty on a closed file must raise";
    } catch (const TessalyError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("IsEmpty() fail, handle is null."));
    }
    EXPECT_NO_THROW(log.Flush());
    EXPECT_FALSE(log.Write("ignored")); // reported, not raised
    EXPECT_FALSE(log.Truncate());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(LogFileTest, FailedOpenLeavesTheObjectClosed) {
    log.SetFileName(dir.filePath(QStringLiteral("missing/folder/last.pgn")));
    EXPECT_FALSE(log.Open(TLogFile::Disposition::OpenAlways));
    EXPECT_FALSE(log.IsOpen());
    EXPECT_FALSE(log.Write("nothing"));
}

TEST_F(LogFileTest, DestructionClosesAndKeepsTheText) {
    {
        TLogFile scoped;
        scoped.SetFileName(path);
        ASSERT_TRUE(scoped.Open(TLogFile::Disposition::CreateAlways));
        scoped.Write("kept");
    }
    EXPECT_EQ(Contents(), QByteArray("kept\r\n"));
}

} // namespace
