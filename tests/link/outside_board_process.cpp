/*
 * Runs the outside board fixture as a child process on a test X session. The child's output lines
 * are read by WaitForLine, and lines read but not yet looked at are kept in FPending. Start must
 * succeed before Window is valid or Close can work. The destructor kills a child that is still
 * running.
 */
#include "outside_board_process.h"

#include "x11_session.h"

#include <QElapsedTimer>
#include <QTest>

TOutsideBoardProcess::~TOutsideBoardProcess() {
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
}

bool TOutsideBoardProcess::Start(const TX11Session& session, const QStringList& args) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child must draw on the test display through the X11 platform, not on the display the
    // tests were started from.
    environment.insert(QStringLiteral("DISPLAY"), session.DisplayName());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    FProcess.setProcessEnvironment(environment);
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess.start(QStringLiteral(TESSALY_FIXTURE_DIR "/outside_board"), args);
    if (!FProcess.waitForStarted(10000))
        return false;
    const QString shown = WaitForLine(QStringLiteral("shown "), 20000);
    if (shown.isEmpty())
        return false;
    // The window id is the second word of the line that begins with "shown".
    FWindow = shown.section(QLatin1Char(' '), 1, 1).toULong();
    // Placed by the window manager and no longer moving.
    if (session.WaitForWindow(FProcess.processId(), QString()) == 0)
        return false;
    QRect last;
    // Polls the client area every 100 ms, at most 50 times, and stops once two reads in a row
    // agree, that is, once the window has stopped moving.
    for (int i = 0; i < 50 && session.ClientOf(FWindow) != last; ++i) {
        last = session.ClientOf(FWindow);
        QTest::qWait(100);
    }
    return true;
}

QString TOutsideBoardProcess::WaitForLine(const QString& prefix, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // Every complete line is buffered. Lines that do not match are removed as they are
        // checked, so later calls never see them.
        while (FProcess.canReadLine())
            FPending << QString::fromUtf8(FProcess.readLine()).trimmed();
        while (!FPending.isEmpty()) {
            const QString line = FPending.takeFirst();
            if (line.startsWith(prefix))
                return line;
        }
        // Returns an empty string on timeout, or when the child has exited without printing a
        // matching line.
        if (timer.elapsed() >= timeoutMs || FProcess.state() == QProcess::NotRunning)
            return {};
        FProcess.waitForReadyRead(50);
        // Keeps the event loop running while the test waits.
        QCoreApplication::processEvents();
    }
}

bool TOutsideBoardProcess::Close(const TX11Session& session) {
    // The window is closed through the session, as a user would close it; the result only tells
    // whether the process then exited within 10 s.
    session.Close(FWindow);
    return FProcess.waitForFinished(10000);
}
