#include "qt_printers.h"
#include "records/autosave.h"
#include "records/pgn_writer.h"
#include "records_test_util.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

TEST_F(AutoSave, ArchivingKeepsTheOldGameAndStartsEmpty) {
    TAutoSave save(FPath);
    const TccPosition game = Played(kStartFen, "h2e2 h9g7");
    ASSERT_TRUE(save.Rewrite(game));
    ASSERT_TRUE(save.Archive());
    ASSERT_EQ(Archives().size(), 1);
    EXPECT_TRUE(Archives()[0].startsWith(u"pgn"));
    EXPECT_EQ(QFileInfo(save.LastArchive()).fileName(), Archives()[0]);
    EXPECT_EQ(ReadAll(save.LastArchive()), Expected(game));
    EXPECT_EQ(ReadAll(FPath), QByteArray());
    // An empty file is not archived.
    ASSERT_TRUE(save.Archive());
    EXPECT_EQ(Archives().size(), 1);
    // The next moves go to the new file.
    TccPosition next = Played(kStartFen, "b0c2");
    ASSERT_TRUE(save.Append(next));
    EXPECT_EQ(ReadAll(FPath), Expected(next));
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

} // namespace
