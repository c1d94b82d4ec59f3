#include "position/tcc_position.h"
#include "records/gamerecord_view.h"
#include "records/movelist_text.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Columns as a GB code page counts them: ASCII one, everything else two.
int GbWidth(const QString& text) {
    int width = 0;
    for (QChar c : text)
        width += c.unicode() < 0x80 ? 1 : 2;
    return width;
}

// A game of nine moves played through the rules, so that every text is a real one.
TccPosition NineMoves() {
    TccPosition position;
    for (const char* move : {"炮二平五", "马８进７", "马二进三", "车９平８", "车一平二", "卒７进１",
                             "车二进六", "马２进３", "兵七进一"}) {
        position.m_MoveList.emplace_back();
        position.m_MoveList.back().ChineseText = move;
    }
    EXPECT_EQ(position.ReplayChineseMoves(), 9);
    return position;
}

TEST(MoveListText, EntriesSitAtTheFixedColumnsOfFiftyOneWideLines) {
    const TccPosition game = NineMoves();
    TMoveListText list;
    list.Rebuild(game);
    ASSERT_EQ(list.EntryCount(), 9);
    const int columns[] = {0, 14, 24, 40};
    for (int i = 1; i <= 9; ++i) {
        const int expected = ((i - 1) / 4) * 51 + columns[(i - 1) % 4];
        EXPECT_EQ(GbWidth(list.Text().left(list.Span(i).Start)), expected) << "entry " << i;
        EXPECT_EQ(list.Text().mid(list.Span(i).MoveStart, list.Span(i).MoveLength),
                  QString::fromStdString(game.m_MoveList[size_t(i)].ChineseText));
    }
    const QStringList lines = list.Text().split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(GbWidth(lines[0]) + 1, 51);
    EXPECT_EQ(lines[0], QStringLiteral("   1. 炮二平五  马８进７     2. 马二进三  车９平８"));
    EXPECT_EQ(lines[2], QStringLiteral("   5. 兵七进一"));
}

TEST(MoveListText, ANewMoveAfterGoingBackReplacesTheLaterEntries) {
    TccPosition game = NineMoves();
    TMoveListText list;
    list.Rebuild(game);
    game.GoTo(3);
    ASSERT_TRUE(game.RecordMove(tcc::MoveCode(0x33, 0x43))); // Black's rook a9-a8, not 车９平８
    list.AddEntry(4, QString::fromStdString(game.m_MoveList[4].ChineseText));
    EXPECT_EQ(list.EntryCount(), 4);
    EXPECT_EQ(GbWidth(list.Text().left(list.Span(4).Start)), 40);
    EXPECT_TRUE(list.Text().endsWith(u'\n'));
    EXPECT_EQ(list.Text().count(u'\n'), 1);

    list.RemoveFrom(3); // a take-back of two moves
    EXPECT_EQ(list.EntryCount(), 2);
    EXPECT_EQ(list.Text(), QStringLiteral("   1. 炮二平五  马８进７"));
    list.RemoveFrom(7); // beyond the end: nothing
    EXPECT_EQ(list.EntryCount(), 2);
}

TEST(MoveListText, EveryCharacterOfAnEntrySegmentNamesThatEntry) {
    TMoveListText list;
    list.Rebuild(NineMoves());
    for (int i = 1; i <= 9; ++i) {
        const int end = i < 9 ? list.Span(i + 1).Start : int(list.Text().size());
        for (int at = list.Span(i).Start; at < end; ++at)
            ASSERT_EQ(list.EntryAt(at), i) << "character " << at;
    }
    EXPECT_EQ(list.EntryAt(-1), 0);
    EXPECT_EQ(list.EntryAt(int(list.Text().size()) + 1), 0);
    EXPECT_EQ(TMoveListText().EntryAt(0), 0) << "an empty list has no entry";
}

// A record notification that counts what reaches the next record in the chain.
struct TCountingRecord : IGameRecord {
    void MoveAppended(const TccPosition&, const THistoryMove&) override { ++appended; }
    void GameRewritten(const TccPosition&) override { ++rewritten; }
    int appended = 0;
    int rewritten = 0;
};

TEST(GameRecordView, FollowsTheGameAndPassesEveryNotificationOn) {
    TGameRecordView view;
    TCountingRecord next;
    view.SetNext(&next);
    QSignalSpy changed(&view, &TGameRecordView::MoveListChanged);
    TccPosition game = NineMoves();
    game.m_Red = "张三";
    game.m_Result = "1-0";
    view.GameRewritten(game);
    EXPECT_EQ(view.MoveList().EntryCount(), 9);
    const QAbstractItemModel& info = view.GameInfo();
    ASSERT_EQ(info.rowCount(), 3);
    EXPECT_EQ(info.index(0, 0).data().toString(), QStringLiteral("红方"));
    EXPECT_EQ(info.index(0, 1).data().toString(), QStringLiteral("张三"));
    EXPECT_EQ(info.index(1, 1).data().toString(), QString());
    EXPECT_EQ(info.index(2, 0).data().toString(), QStringLiteral("结果"));
    EXPECT_EQ(info.index(2, 1).data().toString(), QStringLiteral("1-0"));

    ASSERT_TRUE(game.RecordMove(tcc::MoveCode(0x33, 0x43))); // Black's rook a9-a8
    view.MoveAppended(game, game.m_MoveList.back());
    EXPECT_EQ(view.MoveList().EntryCount(), 10);
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(next.appended, 1);
    EXPECT_EQ(next.rewritten, 1);
}

} // namespace
