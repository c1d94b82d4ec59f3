#include "cli_link.h"

#include "config/program_folders.h"
#include "config/tessaly_error.h"

#include <QCoreApplication>

bool TCliLinkDesk::Open(QTextStream& err) {
    if (Display.Get() == nullptr) {
        err << "cannot open the X display (is DISPLAY set?)\n";
        return false;
    }
    Data =
        std::make_unique<TdmMain>(TProgramFolders::Resolve(QCoreApplication::applicationDirPath()));
    try {
        Data->DataModuleCreate();
    } catch (const TessalyError& error) {
        err << error.Message() << "\n";
        return false;
    }
    for (const QString& warning : Data->Warnings())
        err << warning << "\n";
    return true;
}

bool TakeOption(QStringList& args, const QString& name, QString& value) {
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    value = args[at + 1];
    args.remove(at, 2);
    return true;
}
