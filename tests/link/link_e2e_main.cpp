#include "link_e2e_desktop.h"
#include "session_bus.h"
#include "x11_session.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <cstring>
#include <gtest/gtest.h>

namespace {

bool OnlyListing(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    }
    return false;
}

// The window under test must open on the private X server, and the application object decides
// where its windows go when it is made. So this process starts the server and runs itself again
// there; the tests run in that second process.
int RunOnPrivateDesktop(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TX11Session session;
    QString why;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (session.Start(why)) {
        environment.insert(QString::fromLatin1(kLinkDesktopVariable), session.DisplayName());
        environment.insert(QStringLiteral("DISPLAY"), session.DisplayName());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    } else {
        environment.insert(QString::fromLatin1(kLinkDesktopVariable), QString());
        environment.insert(QString::fromLatin1(kLinkDesktopMissingVariable), why);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    QProcess tests;
    tests.setProcessEnvironment(environment);
    tests.setProcessChannelMode(QProcess::ForwardedChannels);
    tests.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
    if (!tests.waitForStarted(10000) || !tests.waitForFinished(-1))
        return 1;
    return tests.exitStatus() == QProcess::NormalExit ? tests.exitCode() : 1;
}

} // namespace

int main(int argc, char** argv) {
    AvoidSessionBusAutolaunch();
    if (!qEnvironmentVariableIsSet(kLinkDesktopVariable) && !OnlyListing(argc, argv))
        return RunOnPrivateDesktop(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
