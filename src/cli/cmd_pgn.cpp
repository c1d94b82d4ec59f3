#include "cmd_pgn.h"

#include "position/tcc_position.h"
#include "records/move_tree.h"
#include "records/pgn_index.h"
#include "records/pgn_writer.h"
#include "records/record_loader.h"
#include "records/xqf_loader.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace {

// The same loaders as the open command; files that are no MXQ or XQF record are read as PGN.
// With a tree, it gets the whole record.
TRecordLoad Load(const QString& path, TccPosition& game, TMoveTree* tree = nullptr) {
    switch (RecordKindOf(path)) {
    case TRecordKind::Mxq:
    case TRecordKind::Xqf:
        return tree ? LoadRecordFile(path, game, tree)
                    : RecordKindOf(path) == TRecordKind::Mxq ? LoadMxqFile(path, game)
                                                             : LoadXqfFile(path, game);
    case TRecordKind::Pgn:
    case TRecordKind::None:
        break;
    }
    return LoadPgnFile(path, game, tree);
}

QString Outcome(const TRecordLoad& load) {
    if (load.Ok && load.CutPly == 0)
        return {};
    QString text = load.Ok ? QStringLiteral("cut") : QStringLiteral("refused");
    if (load.CutPly > 0)
        text += QStringLiteral(" at ply %1").arg(load.CutPly);
    return text + QStringLiteral(": ") + load.CutReason;
}

// One game of a file as a line: the file, the game's number in it, moves kept, the moves, the
// final position and why the rest was cut; or, with the tree, the record as 另存为 writes it.
void PrintGame(QTextStream& out, const QString& path, int number, const TRecordLoad& load,
               const TccPosition& game, const TMoveTree* tree) {
    if (tree) {
        if (!load.Ok) {
            out << "; " << path << " game " << number << ": " << Outcome(load) << "\n\n";
            return;
        }
        for (const QString& line : PgnLines(game, *tree, TPgnLayout::Saved))
            out << line << '\n';
        out << '\n';
        return;
    }
    QStringList coords;
    for (int i = 1; i <= game.LastIndex() && load.Ok; ++i)
        coords << QString::fromStdString(game.m_MoveList[size_t(i)].CoordText);
    const QString fen = load.Ok ? QString::fromStdString(game.GetFen()) : QString();
    out << path << '\t' << number << '\t' << load.MovesKept << '\t' << coords.join(u' ') << '\t'
        << fen << '\t' << Outcome(load) << '\n';
}

// Every game of every file; a PGN file of several games gives a line (or a record) for each.
int PrintGames(const QStringList& files, bool withTree) {
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    int refused = 0;
    for (const QString& path : files) {
        TPgnIndex index;
        const TRecordKind kind = RecordKindOf(path);
        const bool several = kind != TRecordKind::Mxq && kind != TRecordKind::Xqf &&
                             IndexPgnFile(path, index).isEmpty() && index.Games.size() > 1;
        const int games = several ? int(index.Games.size()) : 1;
        for (int k = 0; k < games; ++k) {
            TccPosition game;
            TMoveTree tree;
            TMoveTree* treeWanted = withTree ? &tree : nullptr;
            const TRecordLoad load = several ? LoadPgnGame(index, k, game, treeWanted)
                                             : Load(path, game, treeWanted);
            PrintGame(out, path, k + 1, load, game, treeWanted);
            refused += load.Ok ? 0 : 1;
        }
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
    const bool tree = files.removeAll(QStringLiteral("--tree")) > 0;
    if (files.isEmpty()) {
        QTextStream(stderr) << "usage: tessaly-cli " << QString::fromUtf8(kPgnUsage) << '\n';
        return 2;
    }
    return bench ? Bench(files) : PrintGames(files, tree);
}
