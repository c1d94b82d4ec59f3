#include "cmd_engine_check.h"

#include "cli_engine.h"
#include "config/engine_settings.h"
#include "config/tessaly_error.h"
#include "engine/engine.h"
#include "position/notation.h"
#include "position/tcc_position.h"

#include <QDir>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>
#include <optional>

namespace {

constexpr int kSearchTimeoutMs = 120000;

struct CheckOptions {
    QString engine;
    std::optional<TEngineProtocol> protocol; // the configured one when not given
    int depth = 6;
    bool log = false;
};

std::optional<CheckOptions> ParseOptions(QStringList args) {
    CheckOptions options;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == u"--log") {
            options.log = true;
        } else if (TEngineProtocol protocol; arg == u"--protocol" && !args.isEmpty() &&
                                             EngineProtocolFromText(args.first(), protocol)) {
            args.removeFirst();
            options.protocol = protocol;
        } else if (arg == u"--depth" && !args.isEmpty()) {
            bool ok = false;
            options.depth = args.takeFirst().toInt(&ok);
            if (!ok || options.depth < 1 || options.depth > 63)
                return std::nullopt;
        } else if (!arg.startsWith(u"--") && options.engine.isEmpty()) {
            options.engine = arg;
        } else {
            return std::nullopt;
        }
    }
    // With no path, the engine the settings file names, as the program would start it.
    const TCliEngineChoice configured = ConfiguredEngine();
    options.engine = options.engine.isEmpty()
                         ? configured.Program
                         : ResolveEngineProgram(options.engine, QDir::currentPath());
    if (!options.protocol)
        options.protocol = configured.Protocol;
    return options;
}

// Runs one search from the start position; the bestmove line, or an empty text with the
// reason in `failure`.
QString SearchOnce(CEngine& engine, int depth, QString& failure) {
    QEventLoop loop;
    QString bestMove;
    QObject::connect(&engine, &CEngine::EngineOutput, &loop, [&](const QStringList& lines) {
        for (const QString& line : lines) {
            if (line.startsWith(u"bestmove")) {
                bestMove = line;
                loop.quit();
            }
        }
    });
    QObject::connect(&engine, &CEngine::EngineTerminated, &loop, [&](int code, bool crashed) {
        failure = QStringLiteral("the engine ended (%1 %2) before its bestmove")
                      .arg(crashed ? QStringLiteral("crashed, code") : QStringLiteral("exit code"))
                      .arg(code);
        loop.quit();
    });
    QObject::connect(&engine, &CEngine::EngineError, &loop, [&](const QString& message) {
        failure = message;
        loop.quit();
    });
    QTimer::singleShot(kSearchTimeoutMs, &loop, [&] {
        failure = QStringLiteral("no bestmove within %1 s").arg(kSearchTimeoutMs / 1000);
        loop.quit();
    });
    try {
        engine.StartSearch(QString::fromStdString(TccPosition().GetEngineFen()),
                           QStringLiteral("go depth %1").arg(depth));
    } catch (const TessalyError& error) {
        failure = error.Message();
        return {};
    }
    loop.exec();
    return bestMove;
}

bool IsLegalFromStart(const QString& move) {
    TccPosition position;
    const int code = CoordToMove(move.toStdString());
    return move.size() == 4 && code != 0 && position.IsLegalMove(code >> 8, code & 255);
}

} // namespace

int CmdEngineCheck(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const std::optional<CheckOptions> options = ParseOptions(args);
    if (!options) {
        err << "usage: tessaly-cli engine-check [PATH] [--protocol auto|native|uci|fairy] "
               "[--depth N] [--log]\n";
        return 2;
    }
    out << "engine file: " << options->engine << Qt::endl;
    CEngine engine;
    engine.SetLogEnabled(options->log);
    if (!StartCliEngine(engine, {options->engine, *options->protocol}, err))
        return 1;
    out << "engine: " << engine.EngineName() << "\n"
        << "dialect: " << TEngineDialect::Name(engine.Dialect()) << Qt::endl;
    if (options->log)
        out << "protocol log: " << engine.LogFileName() << Qt::endl;
    QString failure;
    const QString bestMove = SearchOnce(engine, options->depth, failure);
    if (bestMove.isEmpty()) {
        err << "tessaly-cli engine-check: " << failure << "\n";
        return 1;
    }
    const QString move = bestMove.section(u' ', 1, 1, QString::SectionSkipEmpty);
    out << "bestmove: " << move << Qt::endl;
    if (!IsLegalFromStart(move)) {
        err << QStringLiteral("Engine send invalidate move.(%1)").arg(move) << "\n";
        return 1;
    }
    return 0;
}
