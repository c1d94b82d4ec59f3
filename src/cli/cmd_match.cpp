#include "cmd_match.h"

#include "match/match_openings.h"
#include "match/match_runner.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

const char* const kMatchUsage =
    "match -engine cmd=CMD [name=NAME] [proto=auto|uci|ucci|fairy] [option.NAME=VALUE]...\n"
    "             [depth=N] [nodes=N] [st=SECONDS] [tc=[MOVES/]MINUTES[+INC]|inf] [timemargin=MS]\n"
    "             [timeout=SECONDS]\n"
    "       -engine ... [-each SETTINGS...] [-games N] [-repeat] [-concurrency N] [-recover]\n"
    "       [-log]\n"
    "       [-openings file=F [format=epd|pgn] [order=sequential|random] [plies=N] [start=K]]\n"
    "       [-openings book=F [depth=PLIES] [order=sequential|random] [start=K]] [-openings none]\n"
    "       [-maxmoves N] [-movelimit N] [-resign movecount=N score=CP]\n"
    "       [-draw movenumber=N movecount=N score=CP] [-sprt elo0=E elo1=E alpha=A beta=B]\n"
    "       [-pgnout FILE] [-ratinginterval N]\n"
    "       [-tournament round-robin|gauntlet]\n"
    "       play games between engines and print each result and the score table; CMD is\n"
    "       split into program and arguments like a shell would, but no shell runs it; without\n"
    "       -openings the games start from 8 plies of the shipped book";

namespace {

QString ResultWord(const TMatchGameResult& game) {
    return QString::fromLatin1(ResultText(game.Result));
}

// A tournament's pairings with paired games: each one's pairs by the first engine's points, and
// the Elo difference with its error from their pentanomial variance.
void PrintPairings(QTextStream& out, const TMatchOptions& options, const TMatchRunner& runner) {
    out << QString::asprintf("%-40s %6s  %-20s %s\n", "Pairing", "Pairs", "Elo",
                             "pairs 0/0.5/1/1.5/2 points for the first");
    for (int first = 0; first < options.Engines.size(); ++first) {
        for (int second = first + 1; second < options.Engines.size(); ++second) {
            const TPentanomial pairs = PairsOf(runner.Games(), first, second);
            const int count = pairs[0] + pairs[1] + pairs[2] + pairs[3] + pairs[4];
            if (count == 0)
                continue;
            const QString pairing =
                options.Engines[first].Name + QStringLiteral(" - ") + options.Engines[second].Name;
            out << QString::asprintf("%-40s %6d  %-20s %d %d %d %d %d\n",
                                     pairing.left(40).toUtf8().constData(), count,
                                     EloText(PentanomialElo(pairs)).c_str(), pairs[0], pairs[1],
                                     pairs[2], pairs[3], pairs[4]);
        }
    }
}

void PrintTable(QTextStream& out, const TMatchOptions& options, const TMatchRunner& runner) {
    const TPentanomial pairs = runner.Pairs();
    const bool two = options.Engines.size() == 2;
    const bool paired =
        two && options.Repeat && pairs[0] + pairs[1] + pairs[2] + pairs[3] + pairs[4] > 0;
    out << "\n"
        << QString::asprintf("%-24s %6s %5s %5s %5s %7s  %-20s %6s %6s\n", "Engine", "Games", "W",
                             "D", "L", "Score", "Elo", "LOS", "Draws");
    // With more engines each row is the engine against all it played.
    for (int index = 0; index < options.Engines.size(); ++index) {
        const TMatchScore own = runner.Score(index);
        TEloEstimate ownElo = TrinomialElo(own);
        if (paired) {
            ownElo = PentanomialElo(pairs);
            ownElo.Elo = index == 0 ? ownElo.Elo : -ownElo.Elo;
        }
        out << QString::asprintf("%-24s %6d %5d %5d %5d %6.1f%%  %-20s %5.1f%% %5.1f%%\n",
                                 options.Engines[index].Name.left(24).toUtf8().constData(),
                                 own.Games(), own.Wins, own.Draws, own.Losses, own.Ratio() * 100,
                                 EloText(ownElo).c_str(), LikelihoodOfSuperiority(own) * 100,
                                 DrawRatio(own) * 100);
    }
    out << "Elo error from the " << (paired ? "pentanomial" : "trinomial") << " variance";
    if (two && options.Repeat)
        out << "; pairs 0/0.5/1/1.5/2 points for " << options.Engines[0].Name << ": " << pairs[0]
            << " " << pairs[1] << " " << pairs[2] << " " << pairs[3] << " " << pairs[4];
    out << "\n";
    if (!two && options.Repeat)
        PrintPairings(out, options, runner);
    if (options.Sprt) {
        const TSprt& test = *options.Sprt;
        const TSprtDecision decision = runner.SprtDecision();
        out << QString::asprintf("SPRT elo0 %g elo1 %g alpha %g beta %g: llr %.2f (%.2f, %.2f), ",
                                 test.Elo0, test.Elo1, test.Alpha, test.Beta, runner.SprtLlr(),
                                 test.LowerBound(), test.UpperBound())
            << (decision == TSprtDecision::AcceptH1   ? "H1 accepted"
                : decision == TSprtDecision::AcceptH0 ? "H0 accepted"
                                                      : "no decision")
            << "\n";
    }
}

} // namespace

int CmdMatch(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    TMatchOptions options;
    QString error;
    if (!ParseMatchOptions(args, options, error)) {
        err << "match: " << error << "\n";
        return 2;
    }
    if (!options.OpeningsGiven)
        options.Openings.Book = ShippedBook(QCoreApplication::applicationDirPath());
    // Each game runs two engine processes.
    if (const int cores = QThread::idealThreadCount(); options.Concurrency * 2 > cores)
        err << "match: " << options.Concurrency << " games at once run " << options.Concurrency * 2
            << " engines on " << cores << " cores\n";
    TMatchRunner runner(options);
    runner.SetGameHandler([&](const TMatchGameResult& game) {
        const int red = game.RedEngine, black = game.BlackEngine;
        const TMatchScore score = runner.Score();
        out << "game " << game.Round << "  " << options.Engines[red].Name << " - "
            << options.Engines[black].Name << "  " << ResultWord(game) << "  " << game.Termination
            << "  " << game.Plies << " plies"
            << "  score " << score.Wins << "-" << score.Losses << "-" << score.Draws << "  elo "
            << EloText(TrinomialElo(score)).c_str() << "\n";
        if (options.RatingInterval > 0 && runner.Games().size() % options.RatingInterval == 0)
            PrintTable(out, options, runner);
        out.flush();
    });
    const bool ok = runner.Run(error);
    if (!runner.Games().empty())
        PrintTable(out, options, runner);
    out.flush();
    if (!ok) {
        err << "match: " << error << "\n";
        return 1;
    }
    return 0;
}
