#include "cli_command.h"
#include "cmd_analyse.h"
#include "cmd_demo.h"
#include "cmd_engine_check.h"
#include "cmd_link.h"
#include "cmd_makebook.h"
#include "cmd_match.h"
#include "cmd_perft.h"
#include "cmd_pgn.h"
#include "cmd_rules.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <iterator>

namespace {

// Sub-commands are added here as the subsystems they drive are built.
const CliCommand kCommands[] = {
    {"", "", nullptr},
    {"analyse", kAnalyseUsage, CmdAnalyse},
    {"demo",
     "demo [--engine PATH] [--depth N | --movetime S | --clock MIN,INC,OP,BYO] [--ponder]\n"
     "       [--fen FEN] [--max-plies N] [--log] [--move-limit N|off]\n"
     "       [--adjudicate-resign CP,MOVES] [--adjudicate-draw CP,MOVES,FROM]\n"
     "       let the engine play both sides; the game ends by the rules, or early when a side's\n"
     "       score stays at or below -CP for MOVES of its moves, or both stay within +-CP for\n"
     "       MOVES moves of each side from move FROM",
     CmdDemo},
    {"engine-check",
     "engine-check [PATH] [--protocol P] [--depth N] [--log]   start an engine, "
     "search once, print its dialect, name and bestmove",
     CmdEngineCheck},
    {"link-scheme", kLinkSchemeUsage, CmdLinkScheme},
    {"link-watch", kLinkWatchUsage, CmdLinkWatch},
    {"makebook", kMakeBookUsage, CmdMakeBook},
    {"match", kMatchUsage, CmdMatch},
    {"perft", "perft FEN DEPTH [--divide]   count the leaf nodes of the legal move tree", CmdPerft},
    {"pgn", kPgnUsage, CmdPgn},
    {"rules", kRulesUsage, CmdRules},
};

void PrintHelp(QTextStream& out) {
    out << "Usage: tessaly-cli COMMAND [ARGS...]\n"
           "       tessaly-cli --help | --version\n\n"
           "Headless tools of Tessaly, the xiangqi front-end.\n";
    bool any = false;
    for (const CliCommand& command : kCommands) {
        if (command.run == nullptr)
            continue;
        if (!any)
            out << "\nCommands:\n";
        any = true;
        out << "  " << command.usage << "\n";
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessaly-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSALY_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.front() == u"--help" || args.front() == u"-h") {
        PrintHelp(args.isEmpty() ? err : out);
        return args.isEmpty() ? 2 : 0;
    }
    if (args.front() == u"--version") {
        out << "tessaly-cli " << TESSALY_VERSION << "\n";
        return 0;
    }
    const QString name = args.takeFirst();
    for (const CliCommand& command : kCommands) {
        if (command.run != nullptr && name == QLatin1String(command.name))
            return command.run(args);
    }
    err << "tessaly-cli: unknown command '" << name << "' (try --help)\n";
    return 2;
}
