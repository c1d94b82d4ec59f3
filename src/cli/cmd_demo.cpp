#include "cmd_demo.h"

#include "cli_engine.h"
#include "engine/engine.h"
#include "game/gamecontroller.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

struct TDemoOptions {
    TCliEngineChoice Engine;
    TEngineLevel Level;
    bool Clock = false;
    bool Ponder = false;
    bool Log = false;
    QString Fen = TGameController::StartFen();
    int MaxPlies = 300;
    int MoveLimit = TRulesJudge::kDefaultMoveLimit;
    TAdjudication Adjudication;
};

// `count` whole numbers, none negative, separated by commas.
bool ParseNumbers(const QString& text, int count, int* values) {
    const QStringList parts = text.split(u',');
    if (parts.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok || values[i] < 0)
            return false;
    }
    return true;
}

bool ParseClock(const QString& text, TEngineLevel& level) {
    int values[4];
    if (!ParseNumbers(text, 4, values))
        return false;
    level.Kind = TEngineLevel::TimePerGame;
    level.GameTime = values[0];
    level.Increment = values[1];
    level.OperatingTime = values[2];
    level.Byoyomi = values[3];
    return true;
}

// Reads the options; false with a message on err for anything it cannot use.
bool ParseOptions(const QStringList& args, TDemoOptions& options, QTextStream& err) {
    options.Engine = ConfiguredEngine();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& name = args[i];
        if (name == u"--ponder" || name == u"--log") {
            (name == u"--ponder" ? options.Ponder : options.Log) = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            err << "demo: " << name << " needs a value\n";
            return false;
        }
        const QString value = args[++i];
        bool ok = true;
        if (name == u"--engine") {
            options.Engine.Program = value;
        } else if (name == u"--depth") {
            options.Level.Kind = TEngineLevel::FixedDepth;
            options.Level.Depth = value.toInt(&ok);
            ok = ok && options.Level.Depth > 0;
        } else if (name == u"--movetime") {
            options.Level.Kind = TEngineLevel::TimePerMove;
            options.Level.MoveTime = value.toInt(&ok);
            ok = ok && options.Level.MoveTime >= 0;
        } else if (name == u"--clock") {
            ok = ParseClock(value, options.Level);
            options.Clock = ok;
        } else if (name == u"--fen") {
            options.Fen = value;
        } else if (name == u"--move-limit") {
            options.MoveLimit = value == u"off" ? 0 : value.toInt(&ok);
            ok = value == u"off" || (ok && options.MoveLimit > 0);
        } else if (name == u"--adjudicate-resign") {
            int v[2];
            ok = ParseNumbers(value, 2, v);
            options.Adjudication.ResignScore = v[0];
            options.Adjudication.ResignMoves = v[1];
        } else if (name == u"--adjudicate-draw") {
            int v[3];
            ok = ParseNumbers(value, 3, v);
            options.Adjudication.DrawScore = v[0];
            options.Adjudication.DrawMoves = v[1];
            options.Adjudication.DrawFromMove = v[2];
        } else if (name == u"--max-plies") {
            options.MaxPlies = value.toInt(&ok);
            ok = ok && options.MaxPlies > 0;
        } else {
            err << "demo: unknown option " << name << "\n";
            return false;
        }
        if (!ok) {
            err << "demo: bad value for " << name << ": " << value << "\n";
            return false;
        }
    }
    options.Level.UpdateByoyomiThreshold();
    return true;
}

QString ClockText(qint32 milliseconds) {
    const qint32 magnitude = milliseconds < 0 ? -milliseconds : milliseconds;
    return QString::asprintf("%s%d:%02d:%02d", milliseconds < 0 ? "-" : "", magnitude / 3600000,
                             magnitude / 60000 % 60, magnitude / 1000 % 60);
}

} // namespace

int CmdDemo(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    TDemoOptions options;
    if (!ParseOptions(args, options, err))
        return 2;

    CEngine engine;
    engine.SetLogEnabled(options.Log);
    if (!StartCliEngine(engine, options.Engine, err))
        return 1;
    if (options.Log) {
        out << "protocol log: " << engine.LogFileName() << "\n";
        out.flush();
    }
    TElapsedTickSource ticks;
    TGameController game(engine.Driver(), options.Level, ticks);
    QObject::connect(&engine, &CEngine::EngineOutput, &game, &TGameController::MyEngineOutput);
    QObject::connect(&game, &TGameController::DebugRecord, &engine,
                     [&](const QString& text) { engine.WriteLog(text, CEngine::TLogKind::Debug); });

    int exitCode = 0;
    const auto finish = [&](int code) {
        exitCode = code;
        QCoreApplication::exit(code);
    };
    QObject::connect(&engine, &CEngine::EngineTerminated, &game, [&](int code, bool crashed) {
        err << "demo: the engine ended (" << (crashed ? "crashed" : "exit code ")
            << (crashed ? QString() : QString::number(code)) << ")\n";
        finish(1);
    });
    QObject::connect(&game, &TGameController::ErrorRaised, &game, [&](const QString& message) {
        err << "demo: " << message << "\n";
        finish(1);
    });
    QObject::connect(&game, &TGameController::BoardChanged, &game, [&](int from, int to) {
        const TccPosition& position = game.Position();
        if (from == 0 || to == 0)
            return;
        const THistoryMove& move = position.m_MoveList[position.m_CurIndex];
        out << QString::asprintf("%3d", position.m_CurIndex) << "  "
            << QString::fromStdString(move.CoordText) << "  "
            << QString::fromStdString(move.ChineseText);
        if (options.Clock)
            out << "  red " << ClockText(game.Clocks().Side(0).Remaining) << "  black "
                << ClockText(game.Clocks().Side(1).Remaining);
        out << "\n";
        out.flush();
        if (position.m_CurIndex >= options.MaxPlies)
            QMetaObject::invokeMethod(
                &game, [&] { finish(0); }, Qt::QueuedConnection);
    });
    QObject::connect(&game, &TGameController::GameEnded, &game, [&](int) {
        const TGameVerdict& end = game.GameEnd();
        out << game.StatusText() << "\n"
            << "result\t" << QString::fromLatin1(ResultText(end.Result)) << "\t"
            << QString::fromLatin1(ReasonWord(end.Reason)) << "\n";
        finish(0);
    });

    if (!game.NewGameFromFen(options.Fen, true)) {
        err << "demo: cannot read the position " << options.Fen << "\n";
        return 2;
    }
    game.SetPonder(options.Ponder);
    game.SetMoveLimit(options.MoveLimit);
    game.SetAdjudication(options.Adjudication);
    game.SetDemo(true);
    if (game.ThinkState() == TThinkState::Demonstrating || game.Position().LastIndex() == 0)
        QCoreApplication::exec();
    game.SetDemo(false);
    out << "fen " << QString::fromStdString(game.Position().GetFen()) << "\n";
    engine.Shutdown();
    return exitCode;
}
