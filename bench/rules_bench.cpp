// Judges the rules of the game end after every move of the tournament games of the shared
// records, as the controller does in play: the judge follows the game move by move.
// Usage: rules_bench [DATA_DIR [RUNS]]   (defaults: the shared data folder, 3; best run shown)

#include "tournament_files.h"
#include "position/game_rules.h"
#include "position/tcc_position.h"
#include "records/record_loader.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct TGameMoves {
    THistoryMove Start;
    std::vector<int> Moves;
};

} // namespace

int main(int argc, char** argv) {
    const QString dataDir = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                     : QStringLiteral(TESSALY_SOURCE_DIR "/../shared/data");
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::vector<TGameMoves> games;
    long moves = 0;
    for (const QString& path : TournamentFiles(dataDir)) {
        TccPosition game;
        if (!LoadPgnFile(path, game).Ok)
            continue;
        TGameMoves entry{game.m_MoveList.front(), {}};
        for (size_t i = 1; i < game.m_MoveList.size(); ++i)
            entry.Moves.push_back(
                tcc::MoveCode(game.m_MoveList[i].SrcSq, game.m_MoveList[i].DstSq));
        moves += long(entry.Moves.size());
        games.push_back(std::move(entry));
    }
    if (games.empty()) {
        std::fprintf(stderr, "rules_bench: no tournament games under %s\n", qPrintable(dataDir));
        return 1;
    }

    double best = 1e30;
    long judged = 0; // a game that ends by the rules is not judged past its end
    std::array<int, 16> reasons{};
    for (int run = 0; run < runs; ++run) {
        reasons.fill(0);
        judged = 0;
        QElapsedTimer timer;
        timer.start();
        TRulesJudge judge;
        for (const TGameMoves& game : games) {
            judge.Start(game.Start);
            for (const int move : game.Moves) {
                if (!judge.Play(move))
                    break;
                ++judged;
                if (judge.Verdict().IsOver())
                    break;
            }
            ++reasons[size_t(judge.Verdict().Reason)];
        }
        best = std::min(best, double(timer.nsecsElapsed()));
    }
    std::printf("%zu games, %ld moves, %ld judged: %.3f s, %.0f ns per move (best of %d)\n",
                games.size(), moves, judged, best / 1e9, best / double(judged), runs);
    std::printf("games ended by the rules before or at their last move:");
    for (int reason = 1; reason <= int(TEndReason::Material); ++reason)
        std::printf(" %s %d", ReasonWord(TEndReason(reason)).data(), reasons[size_t(reason)]);
    std::printf(", going on %d\n", reasons[0]);
    return 0;
}
