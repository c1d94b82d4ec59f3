#include "app/oneinstance.h"
#include "app/termination.h"
#include "config/dmmain.h"
#include "config/tessaly_error.h"
#include "game/frmmain.h"
#include "widgets/ccresource.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

namespace {

const QString kProductName = QStringLiteral("Tessaly");
const QString kMessageCaption = QStringLiteral("提示信息");

QString ProgramFilePath(const char* argv0) {
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return self.isEmpty() ? QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath() : self;
}

void WriteToStandardError(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

int RunApplication(int argc, char* argv[], const QString& programFile) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(kProductName);
    QApplication::setApplicationDisplayName(kProductName);
    QApplication::setApplicationVersion(QStringLiteral(TESSALY_VERSION));
    // A signal during start-up is handled once the event loop runs.
    InstallTerminationHandler(&app);

    TdmMain dmMain(QFileInfo(programFile).absolutePath());
    try {
        dmMain.DataModuleCreate();
    } catch (const TessalyError& error) {
        QMessageBox::critical(nullptr, kMessageCaption, error.Message());
        return 0;
    }
    if (!dmMain.Warnings().isEmpty())
        QMessageBox::warning(nullptr, kMessageCaption, dmMain.Warnings().join(u'\n'));

    TccResource resource;
    try {
        resource.LoadImages(dmMain.FilePath(QStringLiteral("png")));
        resource.LoadWaves(dmMain.FilePath(QStringLiteral("wav")));
    } catch (const TessalyError& error) {
        QMessageBox::critical(nullptr, kMessageCaption, error.Message());
        return 0;
    }

    TfrmMain window(dmMain, resource);
    if (!window.FormCreate()) {
        QMessageBox::critical(nullptr, kMessageCaption, QStringLiteral("加载引擎失败!"));
        return 0;
    }
    window.show();
    window.FormShow(QApplication::arguments());
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    const QString programFile = ProgramFilePath(argv[0]);
    OneInstance guard;
    if (!guard.Acquire(programFile))
        return 0;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    try {
        RunApplication(argc, argv, programFile);
    } catch (const TessalyError& error) {
        WriteToStandardError(error.Message());
    } catch (const std::exception& error) {
        WriteToStandardError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        WriteToStandardError(QStringLiteral("退出时候位置错误！"));
    }
    return 0;
}
