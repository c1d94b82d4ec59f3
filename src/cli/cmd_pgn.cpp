#include "cmd_pgn.h"

#include "position/tcc_position.h"
#include "records/record_loader.h"
#include "records/xqf_loader.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace {

// The same loaders as the open command; files that are no MXQ or XQF record are read as PGN.
TRecordLoad Load(const QString& path, TccPosition& game) {
    switch (RecordKindOf(path)) {
    case TRecordKind::Mxq:
        return LoadMxqFile(path, game);
    case TRecordKind::Xqf:
        return LoadXqfFile(path, game);
    case TRecordKind::Pgn:
    case TRecordKind::None:
        break;
    }
    return LoadPgnFile(path, game);
}

QString Outcome(const TRecordLoad& load) {
    if (load.Ok && load.CutPly == 0)
        return {};
    QString text = load.Ok ? QStringLiteral("cut") : QStringLiteral("refused");
    if (load.CutPly > 0)
        text += QStringLiteral(" at ply %1").arg(load.CutPly);
    return text + QStringLiteral(": ") + load.CutReason;
}

int PrintGames(const QStringList& files) {
    QTextStream out(stdout);
    int refused = 0;
    for (const QString& path : files) {
        TccPosition game;
        const TRecordLoad load = Load(path, game);
        QStringList coords;
        for (int i = 1; i <= game.LastIndex() && load.Ok; ++i)
            coords << QString::fromStdString(game.m_MoveList[size_t(i)].CoordText);
        const QString fen = load.Ok ? QString::fromStdString(game.GetFen()) : QString();
        out << path << '\t' << load.MovesKept << '\t' << coords.join(u' ') << '\t' << fen << '\t'
            << Outcome(load) << '\n';
        refused += load.Ok ? 0 : 1;
    }
    return refused > 0 ? 1 : 0;
}

// Loads the files again and again for at least a second; reading the files is part of it.
int Bench(const QStringList& files) {
    QTextStream out(stdout);
    QElapsedTimer timer;
    timer.start();
    qint64 games = 0, rounds = 0;
    do {
        for (const QString& path : files) {
            TccPosition game;
            games += Load(path, game).Ok ? 1 : 0;
        }
        ++rounds;
    } while (timer.elapsed() < 1000);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    out << files.size() << " files x " << rounds << " rounds: " << games << " games loaded in "
        << QString::number(seconds, 'f', 3) << " s, "
        << QString::number(double(games) / seconds, 'f', 0) << " games/s\n";
    return 0;
}

} // namespace

int CmdPgn(const QStringList& args) {
    QStringList files = args;
    const bool bench = files.removeAll(QStringLiteral("--bench")) > 0;
    if (files.isEmpty()) {
        QTextStream(stderr) << "usage: tessaly-cli pgn FILE... [--bench]\n";
        return 2;
    }
    return bench ? Bench(files) : PrintGames(files);
}
