// Every game record of the shared data goes through the loader of the open command.

#include "qt_printers.h"
#include "records/record_loader.h"
#include "records_test_util.h"

#include <QDirIterator>
#include <iostream>
#include <map>

namespace {

const QString kGamesDir = QStringLiteral(TESSALY_TEST_DATA_DIR "/games");

bool IsTournamentGame(const QString& path) {
    return path.contains(QStringLiteral("/對局/大師對局/以賽事分類/"));
}

struct TTally {
    int Complete = 0, Cut = 0, Refused = 0;
};

TEST(RealRecords, TournamentGamesLoadCompletelyAndOthersAsFarAsLegal) {
    QDirIterator files(kGamesDir, QDir::Files, QDirIterator::Subdirectories);
    std::map<std::string, TTally> tallies;
    int tournament = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        if (!QFileInfo(path).fileName().contains(u".pgn"))
            continue;
        TccPosition game;
        const TRecordLoad load = LoadPgnFile(path, game);
        const QString relative = QDir(kGamesDir).relativeFilePath(path);
        TTally& tally =
            tallies[relative.section(u'/', 0, IsTournamentGame(path) ? 3 : 2).toStdString()];
        if (IsTournamentGame(path)) {
            ++tournament;
            // A few tournament files hold only their tags.
            if (load.MovesRead > 0) {
                EXPECT_TRUE(load.Ok && load.CutPly == 0)
                    << relative.toStdString() << ": " << load.CutReason.toStdString();
            }
        }
        if (load.Ok) {
            EXPECT_EQ(game.LastIndex(), load.MovesKept);
            // A position set up without moves is a record too.
            EXPECT_TRUE(load.MovesKept > 0 || game.GetFenAt(0) != TccPosition::kStartFen);
            EXPECT_EQ(game.m_CurIndex, game.LastIndex());
        } else {
            EXPECT_EQ(load.Error,
                      QStringLiteral("文件(%1)不是有效的pgn文件,或者着法列表为空。").arg(path));
            EXPECT_EQ(game.LastIndex(), 0);
        }
        if (load.CutPly > 0) {
            EXPECT_EQ(load.CutPly, load.MovesKept + 1) << relative.toStdString();
            EXPECT_FALSE(load.CutReason.isEmpty());
        }
        if (!load.Ok || load.CutPly > 0) {
            ++(load.Ok ? tally.Cut : tally.Refused);
            if (!IsTournamentGame(path) || load.MovesRead > 0)
                std::cout << (load.Ok ? "cut      " : "refused  ") << relative.toStdString()
                          << " (read " << load.MovesRead << ", kept " << load.MovesKept
                          << "): " << load.CutReason.toStdString() << "\n";
        } else {
            ++tally.Complete;
        }
    }
    EXPECT_EQ(tournament, 7729);
    for (const auto& [folder, tally] : tallies)
        std::cout << folder << ": " << tally.Complete << " complete, " << tally.Cut << " cut, "
                  << tally.Refused << " refused\n";
}

} // namespace
