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

// A record given to a second start goes to the running instance, whatever its name holds.
TEST_F(InstanceChannelTest, ASecondStartHandsItsRecordToTheRunningOne) {
    TInstanceChannel channel;
    ASSERT_TRUE(channel.Listen(key));
    QSignalSpy opened(&channel, &TInstanceChannel::OpenRequested);
    QSignalSpy raised(&channel, &TInstanceChannel::RaiseRequested);
    const QString path = QStringLiteral("/home/李 四/棋谱 #1 %20.pgn");
    std::future<bool> asked =
        std::async(std::launch::async, [&] { return TInstanceChannel::AskToOpen(key, path); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.count() == 1; }, 5000));
    EXPECT_TRUE(asked.get());
    EXPECT_EQ(opened.at(0).at(0).toString(), path);
    EXPECT_EQ(raised.count(), 0);
}

TEST_F(InstanceChannelTest, AnythingButOneRequestIsDroppedUnheard) {
    TInstanceChannel channel;
    ASSERT_TRUE(channel.Listen(key));
    QSignalSpy raised(&channel, &TInstanceChannel::RaiseRequested);
    QSignalSpy opened(&channel, &TInstanceChannel::OpenRequested);
    const struct {
        QList<QByteArray> writes;
        bool heard;
    } cases[] = {
        {{"raise\n"}, true},                          // the request
        {{"ra", "ise\n"}, true},                      // the request in two pieces
        {{"open file:///tmp/a.pgn\n"}, true},         // the other request
        {{"op", "en file:///tmp/a.pgn", "\n"}, true}, // in pieces
        {{"quit\n"}, false},                          // another request
        {{"raise\nraise\n"}, false},                  // more than the request
        {{"open file:///tmp/a.pgn\nraise\n"}, false}, // more than the request
        {{"raised\n"}, false},                        // a longer word
        {{"open a.pgn\n"}, false},                    // no absolute file
        {{"open http://host/a.pgn\n"}, false},        // no local file
        {{"open " + QByteArray(20000, 'x')}, false},  // longer than any request
        {{QByteArray(1000, 'x')}, false},             // noise
        {{}, false},                                  // silence: hung up after a while
    };
    for (const auto& c : cases) {
        raised.clear();
        opened.clear();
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
        EXPECT_EQ(raised.count() + opened.count(), c.heard ? 1 : 0)
            << c.writes.join('|').left(20).data();
    }
}

} // namespace
