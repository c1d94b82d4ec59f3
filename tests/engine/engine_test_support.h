#pragma once

#include <QCoreApplication>
#include <QString>

// Tests that run a real child process need an application object for QProcess's events.
inline void EnsureCoreApplication() {
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "engine_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

inline QString TestEnginePath() {
    return QStringLiteral(TESSALY_FIXTURE_DIR "/tessaly-test-engine");
}
