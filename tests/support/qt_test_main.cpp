#ifdef TESSALY_GUI_TESTS
#include <QApplication>
using TTestApplication = QApplication;
#else
#include <QCoreApplication>
using TTestApplication = QCoreApplication;
#endif

#include "session_bus.h"

#include <gtest/gtest.h>

// Timers, queued calls, processes and widgets need an application object.
int main(int argc, char** argv) {
    // Tests draw offscreen unless told otherwise (also while CTest lists them).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AvoidSessionBusAutolaunch();
    TTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
