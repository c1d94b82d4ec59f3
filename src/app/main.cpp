#include "app/instance_channel.h"
#include "app/oneinstance.h"
#include "app/qt_translations.h"
#include "app/termination.h"
#include "config/dmmain.h"
#include "config/interface_language.h"
#include "config/message_captions.h"
#include "config/program_folders.h"
#include "config/tessaly_error.h"
#include "game/engine_starter.h"
#include "records/record_files.h"
#include "records/record_loader.h"
#include "widgets/ccresource.h"
#include "window/frmmain.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

namespace {

const QString kProductName = QStringLiteral("Tessaly");

QString ProgramFilePath(const char* argv0) {
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return self.isEmpty() ? QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath() : self;
}

// The red king in each size drawn, from the icon theme when installed, else from the program.
QIcon ProgramIcon() {
    QIcon builtin;
    for (const int pixels : {16, 22, 24, 32, 48, 64, 128, 256})
        builtin.addFile(QStringLiteral(":/icon/hicolor/%1x%1/apps/tessaly.png").arg(pixels));
    return QIcon::fromTheme(QStringLiteral("tessaly"), builtin);
}

void WriteToStandardError(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// A second start asked for the window: show it even when minimised or covered.
void BringToFront(QWidget& window) {
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

// guard: the single-instance guard, held or failed (its error is then shown, and the program
// runs unguarded, as only a lock held elsewhere means a second instance).
int RunApplication(int argc, char* argv[], const TProgramFolders& folders,
                   const OneInstance& guard) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(kProductName);
    QApplication::setApplicationDisplayName(kProductName);
    QApplication::setApplicationVersion(QStringLiteral(TESSALY_VERSION));
    // Before anything is shown, so that the first message is in the chosen language too.
    const TInterfaceLanguage language = ResolveInterfaceLanguage(
        TdmMain::ReadInterfaceLanguage(folders.ConfigFolder()), QLocale::system());
    if (!InstallInterfaceTranslation(app, language))
        WriteToStandardError(QStringLiteral("The English translation could not be loaded."));
    InstallQtTranslations(app, InterfaceLocale(InterfaceLanguageInEffect(), QLocale::system()));
    // Ties the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tessaly"));
    QApplication::setWindowIcon(ProgramIcon());
    // A signal during start-up is handled once the event loop runs.
    InstallTerminationHandler(&app);
    if (!guard.Error().isEmpty())
        QMessageBox::warning(nullptr, MessageCaption(), guard.Error());

    TdmMain dmMain(folders);
    try {
        dmMain.DataModuleCreate();
    } catch (const TessalyError& error) {
        QMessageBox::critical(nullptr, MessageCaption(), error.Message());
        return 0;
    }
    if (!dmMain.Warnings().isEmpty())
        QMessageBox::warning(nullptr, MessageCaption(), dmMain.Warnings().join(u'\n'));

    TccResource resource;
    try {
        const TLocationSettings& location = dmMain.Location();
        resource.LoadImages(dmMain.FilePath(QStringLiteral("png")),
                            static_cast<TBoardSize>(location.BoardSize), location.Background);
        resource.LoadWaves(dmMain.FilePath(QStringLiteral("wav")));
    } catch (const TessalyError& error) {
        QMessageBox::critical(nullptr, MessageCaption(), error.Message());
        return 0;
    }

    TfrmMain window(dmMain, resource);
    // For the start-up benchmark: the moment the engine answers, on standard error.
    if (qEnvironmentVariableIsSet("TESSALY_TRACE_STARTUP"))
        QObject::connect(&window.Starter(), &TEngineStarter::Ready, [] {
            std::fputs("tessaly: engine ready\n", stderr);
            std::fflush(stderr);
        });
    window.FormCreate();
    window.show();
    TInstanceChannel channel;
    if (guard.Error().isEmpty()) {
        if (!channel.Listen(OneInstance::KeyForFolder(folders.InstanceFolder())))
            WriteToStandardError(channel.Error());
        QObject::connect(&channel, &TInstanceChannel::RaiseRequested, &window,
                         [&window] { BringToFront(window); });
        // Queued: opening may show a message box, which must not run inside the socket's read.
        QObject::connect(
            &channel, &TInstanceChannel::OpenRequested, &window,
            [&window](const QString& path) {
                BringToFront(window);
                window.Files().OpenHandedRecord(path);
            },
            Qt::QueuedConnection);
    }
    window.FormShow(QApplication::arguments());
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    const TProgramFolders folders =
        TProgramFolders::Resolve(QFileInfo(ProgramFilePath(argv[0])).absolutePath());
    const QString instanceKey = OneInstance::KeyForFolder(folders.InstanceFolder());
    OneInstance guard;
    if (guard.AcquireKey(instanceKey) == OneInstance::TResult::SecondInstance) {
        const QCoreApplication app(argc, argv);
        // A record given to a second start (a double click in a file manager) opens in the
        // running window.
        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.size() >= 2 && QFileInfo(arguments[1]).isFile() &&
            RecordKindOf(arguments[1]) != TRecordKind::None)
            TInstanceChannel::AskToOpen(instanceKey, QFileInfo(arguments[1]).absoluteFilePath());
        else
            TInstanceChannel::AskToRaise(instanceKey);
        return 0;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    try {
        RunApplication(argc, argv, folders, guard);
    } catch (const TessalyError& error) {
        WriteToStandardError(error.Message());
    } catch (const std::exception& error) {
        WriteToStandardError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        WriteToStandardError(QStringLiteral("退出时候位置错误！"));
    }
    return 0;
}
