/*
 * Converts engine settings between their stored forms and their enums, and finds the engine
 * executable. Priority numbers map to three levels. Protocol names go both ways through the single
 * kProtocolNames table. ResolveEngineProgram prefers the program folder, then searches PATH and
 * /usr/games.
 */
#include "config/engine_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TEnginePriority EnginePriorityFromSetting(int value) {
    // Only 2 and 3 are told apart; any other number, 0 or 64 included, gives Idle.
    switch (value) {
    case 2:
        return TEnginePriority::BelowNormal;
    case 3:
        return TEnginePriority::Normal;
    default:
        return TEnginePriority::Idle;
    }
}

namespace {

struct ProtocolName {
    TEngineProtocol protocol;
    const char* text;
};

constexpr ProtocolName kProtocolNames[] = {
    {TEngineProtocol::Auto, "auto"},
    {TEngineProtocol::Native, "native"},
    {TEngineProtocol::Uci, "uci"},
    {TEngineProtocol::Fairy, "fairy"},
};

} // namespace

bool EngineProtocolFromText(const QString& text, TEngineProtocol& protocol) {
    // Trimmed and lowercased, so " UCI " matches "uci". On failure the output parameter is left
    // untouched.
    const QString wanted = text.trimmed().toLower();
    for (const ProtocolName& name : kProtocolNames) {
        if (wanted == QLatin1String(name.text)) {
            protocol = name.protocol;
            return true;
        }
    }
    return false;
}

QString EngineProtocolText(TEngineProtocol protocol) {
    for (const ProtocolName& name : kProtocolNames) {
        if (name.protocol == protocol)
            return QLatin1String(name.text);
    }
    // This is reached only for a value that the table does not list.
    return QStringLiteral("auto");
}

QString ResolveEngineProgram(const QString& fileName, const QString& programFolder) {
    // An absolute path is returned cleaned, without checking that the file exists.
    if (QDir::isAbsolutePath(fileName))
        return QDir::cleanPath(fileName);
    const QString local = QDir::cleanPath(QDir(programFolder).filePath(fileName));
    // A name with a slash is taken relative to the program folder and never searched for:
    // "engines/x" becomes "<programFolder>/engines/x".
    if (fileName.contains(u'/'))
        return local;
    if (QFileInfo(local).isFile())
        return local;
    // For a bare name, a file in the program folder wins, then PATH, then /usr/games. When nothing
    // is found, the program-folder path is still returned, so the caller always gets a concrete
    // path.
    QString found = QStandardPaths::findExecutable(fileName);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(fileName, {QStringLiteral("/usr/games")});
    return found.isEmpty() ? local : found;
}
