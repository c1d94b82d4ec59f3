#include "app/instance_channel.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <gtest/gtest.h>

namespace {

class InstanceChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }
    QTemporaryDir runtime;
    const QString key = QStringLiteral("/HOME_LI_象棋");
};

TEST_F(InstanceChannelTest, ASecondStartAsksAndTheRunningOneIsToldToRaise) {
    EXPECT_FALSE(TInstanceChannel::AskToRaise(key, 500)) << "nobody listens yet";
    TInstanceChannel channel;
    ASSERT_TRUE(channel.Listen(key)) << channel.Error().toStdString();
    const QFileInfo socket(TInstanceChannel::SocketPath(key));
    EXPECT_EQ(socket.absolutePath(), runtime.path()) << "beside the lock";
    EXPECT_EQ(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions())
        << "only the user may reach it";

    QSignalSpy raised(&channel, &TInstanceChannel::RaiseRequested);
    // The asking side blocks until it is answered, as a second start does: another thread.
    std::future<bool> asked =
        std::async(std::launch::async, [this] { return TInstanceChannel::AskToRaise(key); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return raised.count() == 1; }, 5000));
    EXPECT_TRUE(asked.get());

    // A socket left by a crashed run does not stop the next run from listening.
    TInstanceChannel next;
    EXPECT_TRUE(next.Listen(key)) << next.Error().toStdString();
}

TEST_F(InstanceChannelTest, AnythingButTheOneRequestIsDroppedUnheard) {
    TInstanceChannel channel;
    ASSERT_TRUE(channel.Listen(key));
    QSignalSpy raised(&channel, &TInstanceChannel::RaiseRequested);
    const struct {
        QList<QByteArray> writes;
        bool raises;
    } cases[] = {
        {{"raise\n"}, true},              // the request
        {{"ra", "ise\n"}, true},          // the request in two pieces
        {{"quit\n"}, false},              // another request
        {{"raise\nraise\n"}, false},      // more than the request
        {{"raised\n"}, false},            // a longer word
        {{QByteArray(1000, 'x')}, false}, // noise
        {{}, false},                      // silence: hung up after a while
    };
    for (const auto& c : cases) {
        raised.clear();
        QLocalSocket client;
        client.connectToServer(TInstanceChannel::SocketPath(key));
        ASSERT_TRUE(client.waitForConnected(2000));
        for (const QByteArray& bytes : c.writes) {
            client.write(bytes);
            client.flush();
            QTest::qWait(20);
        }
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return client.state() == QLocalSocket::UnconnectedState; }, 5000))
            << "the channel hangs up after one request: " << c.writes.join('|').left(20).data();
        QTest::qWait(20);
        EXPECT_EQ(raised.count(), c.raises ? 1 : 0) << c.writes.join('|').left(20).data();
    }
}

} // namespace
