// Writing annotated records and reading them back.

#include "qt_printers.h"
#include "records/move_tree.h"
#include "records/pgn_writer.h"
#include "records/record_loader.h"
#include "records_test_util.h"

#include <QStringList>

namespace {

struct TRecord {
    TRecordLoad Load;
    TccPosition Game;
    TMoveTree Tree;
};

TRecord Read(const QByteArray& bytes) {
    TRecord record;
    record.Load = LoadPgnBytes(bytes, {}, record.Game, &record.Tree);
    return record;
}

QStringList MoveLines(const QStringList& lines) {
    return lines.mid(lines.indexOf(QString()) + 1);
}

// Nested variations, NAGs, comments before the first move, inside variations and over lines, a
// variation of Black's move and one at the very end.
const QStringList kAnnotated = {
    QStringLiteral("{开局"),
    QStringLiteral("两行}"),
    QStringLiteral("1. 炮二平五 $1 $14"),
    QStringLiteral("{中炮}"),
    QStringLiteral("1... 马８进７"),
    // A long variation is wrapped.
    QStringLiteral("(1... 马２进３ {屏风马} 2. 马二进三 (2. 兵七进一 卒７进１ {挺卒} 3. 马八进七)"),
    QStringLiteral("2... 车１平２)"),
    QStringLiteral("(1... 炮８平５ $2)"),
    QStringLiteral("2. 马二进三  车９平８"),
    QStringLiteral("3. 车一平二"),
    QStringLiteral("(3. 兵七进一 卒７进１ 4. 车一平二)"),
    QStringLiteral("3... 马２进３"),
};

TEST(PgnTreeWriter, AnAnnotatedRecordRoundTripsByteForByte) {
    TccPosition header;
    header.m_Red = "红";
    QStringList lines = PgnLines(header, TPgnLayout::Saved);
    lines << kAnnotated;
    QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const QByteArray bytes = EncodeGb(text);

    const TRecord first = Read(bytes);
    ASSERT_TRUE(first.Load.Ok);
    EXPECT_EQ(first.Game.LastIndex(), 6);
    EXPECT_EQ(first.Tree.NodeCount(), 17);
    EXPECT_EQ(MoveLines(PgnLines(first.Game, first.Tree, TPgnLayout::Saved)), kAnnotated);
    EXPECT_EQ(PgnBytes(first.Game, first.Tree, TPgnLayout::Saved), bytes);

    const TRecord again = Read(PgnBytes(first.Game, first.Tree, TPgnLayout::AutoSave));
    ASSERT_TRUE(again.Load.Ok);
    EXPECT_TRUE(SameTree(*again.Tree.Root(), *first.Tree.Root()));
    EXPECT_EQ(Coords(again.Game), Coords(first.Game));
    EXPECT_EQ(again.Game.m_Red, "红");
}

TEST(PgnTreeWriter, TheAutoSaveLayoutKeepsAMainMoveALine) {
    const TRecord record =
        Read("1. 炮二平五 {c} 马８进７ (1... 马２进３ 2. 马二进三) 2. 马二进三 $3");
    ASSERT_TRUE(record.Load.Ok);
    EXPECT_EQ(MoveLines(PgnLines(record.Game, record.Tree, TPgnLayout::AutoSave)),
              (QStringList{"炮二平五", "{c}", "马８进７", "(马２进３ 马二进三)", "马二进三 $3"}));
}

TEST(PgnTreeWriter, APlainTreeWritesWhatThePlainWriterWrites) {
    const TRecord record = Read("1. 炮二平五 马８进７ 2. 马二进三");
    ASSERT_TRUE(record.Load.Ok);
    for (const TPgnLayout layout : {TPgnLayout::Saved, TPgnLayout::AutoSave})
        EXPECT_EQ(PgnBytes(record.Game, record.Tree, layout), PgnBytes(record.Game, layout));
    const TMoveTree empty;
    EXPECT_EQ(PgnBytes(record.Game, empty, TPgnLayout::Saved),
              PgnBytes(record.Game, TPgnLayout::Saved));
}

TEST(PgnTreeWriter, WhereTheTreeAndTheHistoryPartTheHistoryWins) {
    TRecord record = Read("1. 炮二平五 {c} 马８进７ (1... 马２进３ {v}) 2. 马二进三 {end} 车９平８");
    ASSERT_TRUE(record.Load.Ok);
    // The game went on from the variation instead: 马２进３ then 兵七进一.
    const TccPosition game = Played(kStartFen, "h2e2 b9c7 c3c4");
    EXPECT_EQ(MoveLines(PgnLines(game, record.Tree, TPgnLayout::Saved)),
              (QStringList{"1. 炮二平五", "{c}", "1... 马２进３", "{v}", "(1... 马８进７ 2. 马二进三 "
                                                                   "{end} 2... 车９平８)",
                           "2. 兵七进一"}));
    // A history shorter than the tree's main line ends the record there.
    const TccPosition shorter = Played(kStartFen, "h2e2");
    const TRecord cut = Read(PgnBytes(shorter, record.Tree, TPgnLayout::Saved));
    EXPECT_EQ(Coords(cut.Game), "h2e2");
    EXPECT_EQ(cut.Tree.NodeCount(), 2);
    EXPECT_EQ(cut.Tree.Root()->MainChild()->Comment, "c");
}

} // namespace
