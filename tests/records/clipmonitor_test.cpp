#include "records/clipmonitor.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct TSeen {
    std::vector<bool> States;
    QObject* Sender = nullptr;
};

void Watch(TClipMonitor& monitor, TSeen& seen) {
    QObject::connect(&monitor, &TClipMonitor::OnChange, [&seen](QObject* sender, bool text) {
        seen.Sender = sender;
        seen.States.push_back(text);
    });
}

TEST(ClipMonitor, TellsTheStateOnceAtStartAndOnEveryChange) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("some text"));
    QCoreApplication::processEvents();

    TClipMonitor monitor;
    TSeen seen;
    Watch(monitor, seen);
    QCoreApplication::processEvents();
    ASSERT_EQ(seen.States, std::vector<bool>{true});
    EXPECT_EQ(seen.Sender, &monitor);

    auto* image = new QMimeData;
    image->setData(QStringLiteral("application/octet-stream"), QByteArray("\x01\x02"));
    clipboard->setMimeData(image);
    QCoreApplication::processEvents();
    ASSERT_FALSE(seen.States.empty());
    EXPECT_FALSE(seen.States.back());
    EXPECT_FALSE(monitor.IsTextFormat());

    clipboard->setText(QStringLiteral("炮二平五"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(seen.States.back());
    EXPECT_TRUE(monitor.IsTextFormat());
}

} // namespace
