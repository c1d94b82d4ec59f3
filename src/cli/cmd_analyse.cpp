#include "cmd_analyse.h"

#include "analysis/analysis_session.h"
#include "cli_engine.h"
#include "config/dmmain.h"
#include "config/program_folders.h"
#include "records/move_tree.h"
#include "records/pgn_index.h"
#include "records/pgn_writer.h"
#include "records/record_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>
#include <unistd.h>

const char* const kAnalyseUsage =
    "analyse FILE.pgn [--game N] [--depth N | --movetime S] [--engine PATH] [--processes N]\n"
    "       [--from N] [--side red|black] [-o OUT.pgn]\n"
    "       judge every move of a game with the engine: prints a line per move (ply, move, score\n"
    "       before and after from Red's side, class) and each side's summary; -o writes the\n"
    "       record with a score comment per move, ?! ? ?? and the better line of each mistake\n"
    "       (default depth 12, processes one per core)";

namespace {

struct TAnalyseOptions {
    QString File;
    int Game = 1;
    TAnalysisLimit Limit{12, 0};
    TAnalysisRange Range;
    QString Engine;
    int Processes = 0;
    QString Output;
};

bool ReadNumber(const QString& text, int low, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= low;
}

// False with the reason in `error`.
bool ParseOptions(const QStringList& args, TAnalyseOptions& options, QString& error) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(u'-')) {
            if (!options.File.isEmpty()) {
                error = QStringLiteral("one record at a time: '%1'").arg(arg);
                return false;
            }
            options.File = arg;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = QStringLiteral("%1 needs a value").arg(arg);
            return false;
        }
        const QString& value = args[++i];
        bool ok = true;
        if (arg == u"--game") {
            ok = ReadNumber(value, 1, options.Game);
        } else if (arg == u"--depth") {
            ok = ReadNumber(value, 1, options.Limit.Depth);
            options.Limit.MoveTimeMs = 0;
        } else if (arg == u"--movetime") {
            const double seconds = value.toDouble(&ok);
            ok = ok && seconds > 0 && seconds <= 3600;
            options.Limit = {0, std::max(1, int(seconds * 1000))};
        } else if (arg == u"--engine") {
            options.Engine = value;
        } else if (arg == u"--processes") {
            ok = ReadNumber(value, 1, options.Processes);
        } else if (arg == u"--from") {
            ok = ReadNumber(value, 1, options.Range.FromMove);
        } else if (arg == u"--side") {
            ok = value == u"red" || value == u"black";
            options.Range.Side = value == u"red" ? tcc::kRed : tcc::kBlack;
        } else if (arg == u"-o") {
            options.Output = value;
        } else {
            error = QStringLiteral("unknown option '%1'").arg(arg);
            return false;
        }
        if (!ok) {
            error = QStringLiteral("bad value for %1: '%2'").arg(arg, value);
            return false;
        }
    }
    if (options.File.isEmpty())
        error = QStringLiteral("no record given");
    return error.isEmpty();
}

// The engine: the one named, else the one the settings name, else Fairy-Stockfish from PATH.
TAnalysisEngine ChooseEngine(const TAnalyseOptions& options) {
    const TProgramFolders folders =
        TProgramFolders::Resolve(QCoreApplication::applicationDirPath());
    QStringList warnings;
    const TEngineSettings settings = TdmMain::ReadEngineSettings(folders.ConfigFolder(), warnings);
    TAnalysisEngine engine;
    engine.Priority = settings.EnginePriority;
    engine.WorkingFolder =
        QFileInfo(folders.DataFolder()).isDir() ? folders.DataFolder() : QDir::currentPath();
    if (!options.Engine.isEmpty()) {
        engine.Program = options.Engine;
        return engine;
    }
    const TCliEngineChoice configured = ConfiguredEngine();
    engine.Program = configured.Program;
    engine.Protocol = configured.Protocol;
    if (!QFileInfo(engine.Program).isExecutable()) {
        QString found = QStandardPaths::findExecutable(QStringLiteral("fairy-stockfish"));
        if (found.isEmpty())
            found = QStandardPaths::findExecutable(QStringLiteral("fairy-stockfish"),
                                                   {QStringLiteral("/usr/games")});
        if (!found.isEmpty())
            engine = {found, {}, engine.WorkingFolder, TEngineProtocol::Auto, engine.Priority};
    }
    return engine;
}

QString ScoreColumn(const TEvalScore& score) {
    return QString::fromStdString(ScoreText(score));
}

void PrintMoves(QTextStream& out, const TAnalysisSession& session) {
    const TAnalysisGame& game = session.Game();
    TccPosition names; // names the best moves in the position before each move
    out << "ply\tmove\tbefore\tafter\tclass\tbest\n";
    for (const TMoveJudgement& move : session.Judgement().Moves) {
        if (!move.Judged)
            continue;
        QString best;
        if (move.BestMove != 0 && move.BestMove != game.Moves[size_t(move.Ply - 1)]) {
            names.SetFen(game.StartFen);
            for (int i = 0; i < move.Ply - 1; ++i)
                names.RecordMove(game.Moves[size_t(i)]);
            best = QString::fromStdString(names.GetChineseMoveText(move.BestMove));
        }
        QString moveClass = QString::fromLatin1(ClassName(move.Class));
        if (move.OnlyMove)
            moveClass +=
                moveClass.isEmpty() ? QStringLiteral("only move") : QStringLiteral(", only move");
        out << move.Ply << '\t' << QString::fromStdString(game.Texts[size_t(move.Ply - 1)]) << '\t'
            << ScoreColumn(move.RedBefore) << '\t' << ScoreColumn(move.RedAfter) << '\t'
            << moveClass << '\t' << best << '\n';
    }
}

void PrintSummary(QTextStream& out, const TGameJudgement& judgement) {
    const char* names[] = {"Red", "Black"};
    for (int side = 0; side < 2; ++side) {
        const TSideSummary& s = judgement.Sides[size_t(side)];
        out << names[side] << ": " << s.Moves << " moves, accuracy "
            << QString::number(s.Accuracy, 'f', 1) << ", " << s.Inaccuracies << " inaccuracies, "
            << s.Mistakes << " mistakes, " << s.Blunders << " blunders, " << s.OnlyMoves
            << " only moves\n";
    }
}

QString ProgressBar(int done, int total, int ply, qint64 msLeft) {
    constexpr int kWidth = 30;
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    const qint64 seconds = (msLeft + 999) / 1000;
    return QStringLiteral("\r[%1%2] %3/%4 ply %5, %6:%7 left ")
        .arg(QString(filled, u'#'), QString(kWidth - filled, u'.'))
        .arg(done)
        .arg(total)
        .arg(ply)
        .arg(seconds / 60)
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

int CmdAnalyse(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    TAnalyseOptions options;
    QString error;
    if (!ParseOptions(args, options, error)) {
        err << "analyse: " << error << "\nUsage: tessaly-cli " << kAnalyseUsage << "\n";
        return 2;
    }
    TPgnIndex index;
    if (const QString indexError = IndexPgnFile(options.File, index); !indexError.isEmpty()) {
        err << "analyse: " << indexError << "\n";
        return 1;
    }
    if (options.Game > int(index.Games.size())) {
        err << "analyse: " << options.File << " holds " << index.Games.size() << " games\n";
        return 1;
    }
    TccPosition game;
    TMoveTree tree; // with the comments, so that scores of an earlier run are read back
    const TRecordLoad load = LoadPgnGame(index, options.Game - 1, game, &tree);
    if (!load.Ok) {
        err << "analyse: " << load.Error << "\n";
        return 1;
    }
    if (!load.CutReason.isEmpty())
        err << "analyse: " << CutMessage(load, options.File) << "\n";

    const int processes =
        options.Processes > 0 ? options.Processes : std::max(1, QThread::idealThreadCount());
    TAnalysisSession session(game, std::move(tree));
    const bool terminal = ::isatty(STDOUT_FILENO) != 0;
    QObject::connect(&session, &TAnalysisSession::Progress, &session,
                     [&](int done, int total, int ply, qint64 msLeft) {
                         if (terminal) {
                             err << ProgressBar(done, total, ply, msLeft);
                             err.flush();
                         }
                     });
    bool failed = false;
    QObject::connect(&session, &TAnalysisSession::Failed, &session, [&](const QString& message) {
        err << (terminal ? "\n" : "") << message << "\n";
        failed = true;
    });
    QObject::connect(&session, &TAnalysisSession::Finished, &session,
                     [] { QCoreApplication::exit(0); });
    session.Start(ChooseEngine(options), options.Limit, options.Range, processes);
    QCoreApplication::exec();
    if (terminal)
        err << "\r" << QString(72, u' ') << "\r";
    err.flush();

    PrintMoves(out, session);
    PrintSummary(out, session.Judgement());
    out << "positions: " << session.Total() << " analysed, " << session.Skipped()
        << " read from the record";
    if (session.Restarts() > 0)
        out << ", engine restarted " << session.Restarts() << " times";
    out << "\n";
    out.flush();
    if (!options.Output.isEmpty()) {
        if (const QString error = SavePgnFile(game, session.Tree(), options.Output);
            !error.isEmpty()) {
            err << "analyse: " << error << "\n";
            return 1;
        }
    }
    return failed ? 1 : 0;
}
