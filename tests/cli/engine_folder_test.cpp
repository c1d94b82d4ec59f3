#include "qt_printers.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Both tools run the engine in the program folder, as the window does, wherever the engine file
// lives: the protocol log lands there and the test engine reports it as its working folder.
TEST(CliEngineFolder, EngineCheckAndDemoRunTheEngineInTheProgramFolder) {
    const QString engine = QStringLiteral(TESSALY_FIXTURE_DIR "/tessaly-test-engine");
    const QString programFolder = QFileInfo(QStringLiteral(TESSALY_CLI)).canonicalPath();
    ASSERT_NE(QFileInfo(engine).canonicalPath(), programFolder) << "the test needs two folders";
    const QStringList runs[] = {
        {"engine-check", engine, "--depth", "1", "--log"},
        {"demo", "--engine", engine, "--depth", "1", "--max-plies", "1", "--log"},
    };
    for (const QStringList& args : runs) {
        QProcess cli;
        cli.start(QStringLiteral(TESSALY_CLI), args);
        ASSERT_TRUE(cli.waitForFinished(60000)) << args.front().toStdString();
        const QString out = QString::fromUtf8(cli.readAllStandardOutput());
        EXPECT_EQ(cli.exitCode(), 0) << args.front().toStdString() << "\n"
                                     << cli.readAllStandardError().toStdString();
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("protocol log: (.+)\n")).match(out);
        ASSERT_TRUE(match.hasMatch()) << args.front().toStdString() << "\n" << out.toStdString();
        QFile log(match.captured(1));
        EXPECT_EQ(QFileInfo(log).canonicalPath(), programFolder) << args.front().toStdString();
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(log.readAll());
        log.close();
        log.remove();
        EXPECT_TRUE(text.contains(QStringLiteral("info string cwd ") + programFolder))
            << args.front().toStdString() << "\n"
            << text.toStdString();
    }
}

} // namespace
