// Every annotated record of the shared data reads, writes and reads back to the same tree.

#include "qt_printers.h"
#include "records/move_tree.h"
#include "records/pgn_writer.h"
#include "records/record_loader.h"
#include "records_test_util.h"

#include <QDirIterator>
#include <QFile>

namespace {

const QString kGamesDir = QStringLiteral(TESSALY_TEST_DATA_DIR "/games");

TEST(TreeRoundTrip, EveryAnnotatedSharedRecordComesBackAsTheSameTree) {
    QDirIterator files(kGamesDir, QDir::Files, QDirIterator::Subdirectories);
    int annotated = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        // Braces and parentheses are also bytes of Big5 and GB characters: a first sieve only.
        if (!bytes.contains('{') && !bytes.contains('(') && !bytes.contains(';'))
            continue;
        TccPosition game;
        TMoveTree tree;
        if (!LoadPgnBytes(bytes, {}, game, &tree).Ok || !tree.HasAnnotations())
            continue;
        ++annotated;
        const std::string name = QDir(kGamesDir).relativeFilePath(path).toStdString();
        for (const TPgnLayout layout : {TPgnLayout::Saved, TPgnLayout::AutoSave}) {
            const QByteArray written = PgnBytes(game, tree, layout);
            TccPosition again;
            TMoveTree againTree;
            ASSERT_TRUE(LoadPgnBytes(written, {}, again, &againTree).Ok) << name;
            EXPECT_TRUE(SameTree(*againTree.Root(), *tree.Root())) << name;
            EXPECT_EQ(Coords(again), Coords(game)) << name;
            EXPECT_EQ(PgnBytes(again, againTree, layout), written) << name;
        }
    }
    // The annotated records of the shared data (endgame studies with commentary and lines).
    EXPECT_GE(annotated, 2);
}

} // namespace
