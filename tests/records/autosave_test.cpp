#include "game/game_line.h"
#include "qt_printers.h"
#include "records/autosave.h"
#include "records/move_tree.h"
#include "records/pgn_writer.h"
#include "records_test_util.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AutoSave : public testing::Test {
protected:
    QTemporaryDir FDir;
    QString FPath = TAutoSave::DefaultPath(FDir.path());

    // Every file of the log folder but last.pgn.
    QStringList Archives() const {
        QStringList names = QDir(QFileInfo(FPath).path()).entryList(QDir::Files);
        names.removeAll(QStringLiteral("last.pgn"));
        return names;
    }
    // What the file must hold for the game: the whole game, one move a line.
    QByteArray Expected(const TccPosition& game) const {
        return PgnBytes(game, TPgnLayout::AutoSave);
    }
};

TEST_F(AutoSave, FollowsEveryMoveAppendingOrRewriting) {
    TAutoSave save(FPath);
    TccPosition game;
    ASSERT_TRUE(save.Restore(game) == false);
    EXPECT_TRUE(save.Exists());
    EXPECT_EQ(ReadAll(FPath), QByteArray());

    const char* moves[] = {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0"};
    for (const char* move : moves) {
        ASSERT_TRUE(game.RecordMove(CoordToMove(move)));
        ASSERT_TRUE(save.Append(game)) << save.LastError().toStdString();
        // On disk at once, while the file is still open.
        EXPECT_EQ(ReadAll(FPath), Expected(game)) << move;
    }
    // Going back two moves and making another cuts the later moves off the file.
    game.GoTo(3);
    ASSERT_TRUE(game.RecordMove(CoordToMove("b9c7")));
    ASSERT_TRUE(save.Append(game));
    EXPECT_EQ(Coords(game), "h2e2 h9g7 h0g2 b9c7");
    EXPECT_EQ(ReadAll(FPath), Expected(game));
    // A take-back and edited game information rewrite it.
    ASSERT_TRUE(game.TakeBack());
    game.m_Red = "甲";
    ASSERT_TRUE(save.Rewrite(game));
    EXPECT_EQ(ReadAll(FPath), Expected(game));
    ASSERT_TRUE(game.RecordMove(CoordToMove("b0c2")));
    ASSERT_TRUE(save.Append(game));
    EXPECT_EQ(ReadAll(FPath), Expected(game));
    EXPECT_EQ(Archives(), QStringList());
}

TEST_F(AutoSave, TheGameComesBackAtTheNextStartAndGoesOn) {
    TccPosition game = Played(kStartFen, "h2e2 h9g7 h0g2");
    game.m_Black = "乙";
    {
        TAutoSave save(FPath);
        ASSERT_TRUE(save.Rewrite(game));
    }
    TAutoSave save(FPath);
    TccPosition restored;
    ASSERT_TRUE(save.Restore(restored));
    EXPECT_EQ(Coords(restored), "h2e2 h9g7 h0g2");
    EXPECT_EQ(restored.m_CurIndex, 3);
    EXPECT_EQ(restored.m_Black, "乙");
    ASSERT_TRUE(restored.RecordMove(CoordToMove("i9h9")));
    ASSERT_TRUE(save.Append(restored));
    EXPECT_EQ(ReadAll(FPath), Expected(restored));
}

// An annotated game: the file holds its whole tree, a move at the end of the main line is only
// appended, and what comes back is the same tree.
TEST_F(AutoSave, TheTreeIsKeptAndAMoveAtTheEndOfTheMainLineIsAppended) {
    TccPosition game = Played(kStartFen, "h2e2 h9g7 h0g2");
    TMoveTree tree = MainLineTree(game);
    TMoveNode* first = tree.Root()->MainChild();
    first->Comment = "中炮";
    first->MainChild()->Nags = {5};
    TccPosition side = Played(kStartFen, "h2e2 b9c7");
    tree.AddMove(first, CoordToMove("b9c7"), side.m_MoveList[2].ChineseText);
    {
        TAutoSave save(FPath);
        ASSERT_TRUE(save.Rewrite(game, tree)) << save.LastError().toStdString();
        const QByteArray whole = ReadAll(FPath);
        ASSERT_TRUE(game.RecordMove(CoordToMove("i9h9")));
        tree.AddMove(tree.MainLine().back(), CoordToMove("i9h9"), game.m_MoveList[4].ChineseText);
        ASSERT_TRUE(save.Append(game));
        const QByteArray appended = ReadAll(FPath);
        EXPECT_TRUE(appended.startsWith(whole)) << "appended, not rewritten";
        EXPECT_GT(appended.size(), whole.size());
    }
    TAutoSave save(FPath);
    TccPosition restored;
    TMoveTree restoredTree;
    ASSERT_TRUE(save.Restore(restored, &restoredTree));
    EXPECT_EQ(Coords(restored), "h2e2 h9g7 h0g2 i9h9");
    EXPECT_TRUE(SameTree(*restoredTree.Root(), *tree.Root()));
}

TEST_F(AutoSave, ArchivingKeepsTheOldGameAndStartsEmpty) {
    TAutoSave save(FPath);
    const TccPosition game = Played(kStartFen, "h2e2 h9g7");
    ASSERT_TRUE(save.Rewrite(game));
    ASSERT_TRUE(save.Archive());
    ASSERT_EQ(Archives().size(), 1);
    EXPECT_EQ(QFileInfo(save.LastArchive()).fileName(), Archives()[0]);
    EXPECT_EQ(ReadAll(save.LastArchive()), Expected(game));
    EXPECT_EQ(ReadAll(FPath), QByteArray());
    // An empty file is not archived, nor one that holds a new game without moves.
    ASSERT_TRUE(save.Archive());
    TccPosition fresh;
    ASSERT_TRUE(save.Rewrite(fresh));
    ASSERT_TRUE(save.Archive());
    EXPECT_EQ(Archives().size(), 1);
    // The next moves go to the new file.
    TccPosition next = Played(kStartFen, "b0c2");
    ASSERT_TRUE(save.Append(next));
    EXPECT_EQ(ReadAll(FPath), Expected(next));
}

// Archived games are named by the time the file was last written and the players, and an
// archive of the same name is never replaced.
TEST_F(AutoSave, ArchivesHaveReadableNamesAndNeverReplaceOneAnother) {
    struct TCase {
        std::string Red, Black;
        QString Suffix;
        bool Unread = false; // archived by an object that never read the file
    };
    const TCase cases[] = {
        {"张三", "李四", QStringLiteral(" 张三-李四.pgn")},
        {"张三", "李四", QStringLiteral(" 张三-李四 (2).pgn")},
        {"", "李/四", QStringLiteral(" 红方-李_四.pgn")},
        {"", "", QStringLiteral(".pgn")},
        {"张三", "李四", QStringLiteral(" 张三-李四 (3).pgn"), true},
    };
    TAutoSave save(FPath);
    for (const TCase& c : cases) {
        TccPosition game = Played(kStartFen, "h2e2");
        game.m_Red = c.Red;
        game.m_Black = c.Black;
        ASSERT_TRUE(save.Rewrite(game));
        QFile file(FPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QDateTime written(QDate(2026, 12, 13), QTime(14, 32, 10));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
        file.close();
        TAutoSave unread(FPath);
        TAutoSave& archiving = c.Unread ? unread : save;
        ASSERT_TRUE(archiving.Archive()) << archiving.LastError().toStdString();
        EXPECT_EQ(QFileInfo(archiving.LastArchive()).fileName(),
                  QStringLiteral("2026-12-13 1432") + c.Suffix);
        EXPECT_EQ(ReadAll(archiving.LastArchive()), Expected(game));
    }
    EXPECT_EQ(Archives().size(), 5);
}

// A position set up without moves is a game: written, archived and read back at the next start.
TEST_F(AutoSave, ASetUpPositionWithoutMovesComesBack) {
    TccPosition game;
    ASSERT_TRUE(game.SetFen("3k5/9/9/9/9/9/9/9/4R4/4K4 b"));
    {
        TAutoSave save(FPath);
        ASSERT_TRUE(save.Rewrite(game));
        EXPECT_TRUE(save.HoldsGame());
    }
    TAutoSave save(FPath);
    TccPosition restored;
    ASSERT_TRUE(save.Restore(restored));
    EXPECT_EQ(restored.GetFen(), game.GetFen());
    EXPECT_EQ(restored.LastIndex(), 0);
    ASSERT_TRUE(save.Archive());
    EXPECT_EQ(Archives().size(), 1);
}

TEST_F(AutoSave, AFileThatCannotBeLoadedIsArchivedNotWiped) {
    QDir().mkpath(QFileInfo(FPath).path());
    const QByteArray brokenFiles[] = {
        "[Event \"x\"]\r\n\r\nABCDEFGH\r\n\xC2\xED\xA3\xB8\xBD\xF8\xA3\xB7\r\n", // first move
                                                                                 // unreadable
        "[FEN \"9/9/9\"]\r\n\xC5\xDA\xB6\xFE\xC6\xBD\xCE\xE5\r\n",               // FEN refused
    };
    for (const QByteArray& broken : brokenFiles) {
        {
            QFile file(FPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(broken);
        }
        TAutoSave save(FPath);
        TccPosition game;
        EXPECT_FALSE(save.Restore(game));
        EXPECT_EQ(Coords(game), "");
        EXPECT_TRUE(Archives().contains(QFileInfo(save.LastArchive()).fileName()));
        EXPECT_EQ(ReadAll(save.LastArchive()), broken);
        EXPECT_EQ(ReadAll(FPath), QByteArray());
    }
    EXPECT_EQ(Archives().size(), 2);
}

TEST_F(AutoSave, AFileWithoutMovesIsStartedAgain) {
    QDir().mkpath(QFileInfo(FPath).path());
    {
        QFile file(FPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Event \"x\"]\r\n");
    }
    TAutoSave save(FPath);
    TccPosition game;
    EXPECT_FALSE(save.Restore(game));
    EXPECT_EQ(Archives(), QStringList());
    EXPECT_EQ(ReadAll(FPath), QByteArray());
    // Nor is such a file archived when a record opened at start-up replaces it unread.
    {
        QFile file(FPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Event \"x\"]\r\n");
    }
    ASSERT_TRUE(TAutoSave(FPath).Archive());
    EXPECT_EQ(Archives(), QStringList());
    EXPECT_EQ(ReadAll(FPath), QByteArray());
}

TEST_F(AutoSave, ACutGameComesBackAndTheFileIsRewrittenToMatchIt) {
    QDir().mkpath(QFileInfo(FPath).path());
    const QByteArray bytes = "炮二平五\r\n马８进７\r\n车９进４\r\n马二进三\r\n";
    {
        QFile file(FPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    TAutoSave save(FPath);
    TccPosition game;
    ASSERT_TRUE(save.Restore(game));
    EXPECT_EQ(Coords(game), "h2e2 h9g7");
    EXPECT_EQ(ReadAll(FPath), Expected(game));
    ASSERT_EQ(Archives().size(), 1);
    EXPECT_EQ(ReadAll(save.LastArchive()), bytes);
    ASSERT_TRUE(game.RecordMove(CoordToMove("h0g2")));
    ASSERT_TRUE(save.Append(game));
    EXPECT_EQ(ReadAll(FPath), Expected(game));
}

TEST_F(AutoSave, FailuresAreReportedAndTheNextWriteTriesAgain) {
    // A file where the log folder should be makes every write fail.
    const QString blocker = FDir.filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TAutoSave save(blocker + QStringLiteral("/last.pgn"));
    TccPosition game = Played(kStartFen, "h2e2 h9g7");
    EXPECT_FALSE(save.Rewrite(game));
    EXPECT_TRUE(save.LastError().contains(u"blocker")) << save.LastError().toStdString();
    ASSERT_TRUE(game.RecordMove(CoordToMove("h0g2")));
    EXPECT_FALSE(save.Append(game));
    EXPECT_FALSE(save.Reset());
    EXPECT_FALSE(save.Archive());
}

// The file-size limit cuts an appended line short after the file was opened: the move is
// reported as not saved, and once writing works again the next move rewrites the whole game.
TEST_F(AutoSave, AWriteCutShortIsReportedAndTheNextMoveRewritesTheWholeGame) {
    TAutoSave save(FPath);
    TccPosition game = Played(kStartFen, "h2e2 h9g7");
    ASSERT_TRUE(save.Rewrite(game));
    const qint64 size = QFileInfo(FPath).size();

    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit old = limit;
    limit.rlim_cur = rlim_t(size + 3); // part of the next line fits
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    ASSERT_TRUE(game.RecordMove(CoordToMove("h0g2")));
    const bool appended = save.Append(game);
    ASSERT_TRUE(game.RecordMove(CoordToMove("i9h9")));
    const bool rewritten = save.Append(game);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(appended);
    EXPECT_FALSE(save.LastError().isEmpty());
    EXPECT_FALSE(rewritten) << "still over the limit";
    ASSERT_TRUE(game.RecordMove(CoordToMove("i0h0")));
    ASSERT_TRUE(save.Append(game)) << save.LastError().toStdString();
    EXPECT_EQ(ReadAll(FPath), Expected(game));
    ASSERT_TRUE(game.RecordMove(CoordToMove("b9c7")));
    ASSERT_TRUE(save.Append(game));
    EXPECT_EQ(ReadAll(FPath), Expected(game));
}

} // namespace
