#include "game/game_line.h"
#include "position/tcc_position.h"
#include "records/gamerecord_view.h"
#include "records/move_tree.h"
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
    void MoveAppended(const TccPosition&, const TMoveTree&, const THistoryMove&) override {
        ++appended;
    }
    void GameRewritten(const TccPosition&, const TMoveTree&) override { ++rewritten; }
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
    view.GameRewritten(game, MainLineTree(game));
    EXPECT_EQ(view.MoveList().EntryCount(), 9);
    const QAbstractItemModel& info = view.GameInfo();
    ASSERT_EQ(info.rowCount(), 3);
    EXPECT_EQ(info.index(0, 0).data().toString(), QStringLiteral("红方"));
    EXPECT_EQ(info.index(0, 1).data().toString(), QStringLiteral("张三"));
    EXPECT_EQ(info.index(1, 1).data().toString(), QString());
    EXPECT_EQ(info.index(2, 0).data().toString(), QStringLiteral("结果"));
    EXPECT_EQ(info.index(2, 1).data().toString(), QStringLiteral("1-0"));

    ASSERT_TRUE(game.RecordMove(tcc::MoveCode(0x33, 0x43))); // Black's rook a9-a8
    view.MoveAppended(game, MainLineTree(game), game.m_MoveList.back());
    EXPECT_EQ(view.MoveList().EntryCount(), 10);
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(next.appended, 1);
    EXPECT_EQ(next.rewritten, 1);
}

// The nine moves as a tree, annotated: a comment before the first move, a NAG on the first, a
// comment on the third, and two variations of the second move, the first with one of its own.
struct TAnnotatedTree {
    TAnnotatedTree() {
        const TccPosition game = NineMoves();
        tree = MainLineTree(game);
        for (TMoveNode* node : tree.MainLine())
            main.push_back(node);
        tree.Root()->Comment = "中炮局";
        main[1]->Nags = {1};
        main[3]->Comment = "正着\n第二行";
        // Move codes only need to differ from their siblings' here.
        side = tree.AddMove(main[1], 1, "马２进３");
        sideReply = tree.AddMove(side, 2, "兵七进一");
        nested = tree.AddMove(side, 3, "马二进三");
        other = tree.AddMove(main[1], 4, "炮８平５");
    }
    TMoveTree tree;
    std::vector<TMoveNode*> main; // root first
    TMoveNode *side, *sideReply, *nested, *other;
};

TEST(MoveListText, ATreeShowsCommentsAndVariationsUnderTheirMoveAndTheMainLineGoesOn) {
    TAnnotatedTree game;
    TMoveListText list;
    list.Rebuild(game.tree);
    EXPECT_EQ(list.Text(), QStringLiteral("      中炮局\n"
                                          "   1. 炮二平五!  马８进７\n"
                                          "      (1... 马２进３ 2. 兵七进一\n"
                                          "          (2. 马二进三)\n"
                                          "      )\n"
                                          "      (1... 炮８平５)\n"
                                          "                             2. 马二进三\n"
                                          "      正着\n"
                                          "      第二行\n"
                                          "                             2.           车９平８\n"
                                          "   3. 车一平二  卒７进１     4. 车二进六  马２进３\n"
                                          "   5. 兵七进一"))
        << list.Text().toStdString();
    ASSERT_EQ(list.EntryCount(), 9) << "the main line's moves are the entries";

    // Every node shown is found at its move, and every character of its move names it.
    std::vector<const TMoveNode*> shown(game.main.begin() + 1, game.main.end());
    shown.insert(shown.end(), {game.side, game.sideReply, game.nested, game.other});
    for (const TMoveNode* node : shown) {
        const TMoveListText::TEntrySpan* span = list.SpanOf(node);
        ASSERT_NE(span, nullptr) << node->Text;
        EXPECT_EQ(list.Text().mid(span->MoveStart, span->MoveLength),
                  QString::fromStdString(node->Text));
        for (int at = span->MoveStart; at < span->MoveStart + span->MoveLength; ++at)
            ASSERT_EQ(list.NodeAt(at), node) << node->Text << " at " << at;
    }
    EXPECT_EQ(list.SpanOf(game.tree.Root()), nullptr) << "the start has no move to mark";
    // Comment lines and the blanks before a variation name no move.
    EXPECT_EQ(list.NodeAt(2), nullptr);
    EXPECT_EQ(list.NodeAt(int(list.Text().indexOf(QStringLiteral("正着")))), nullptr);
    EXPECT_EQ(list.NodeAt(int(list.Text().indexOf(QStringLiteral("(2.")) - 2)), nullptr);
}

// Without comments, NAGs or variations the tree reads exactly as the plain list, entry for entry.
TEST(MoveListText, APlainTreeIsThePlainList) {
    const TccPosition game = NineMoves();
    TMoveTree tree = MainLineTree(game);
    TMoveListText plain, fromTree;
    plain.Rebuild(game);
    fromTree.Rebuild(tree);
    EXPECT_EQ(fromTree.Text(), plain.Text());
    const std::vector<TMoveNode*> main = tree.MainLine();
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(fromTree.Span(i).MoveStart, plain.Span(i).MoveStart);
        EXPECT_EQ(fromTree.SpanOf(main[size_t(i)])->MoveStart, plain.Span(i).MoveStart);
    }
}

TEST(GameRecordView, AnAnnotatedTreeIsLaidOutAgainWhenAMoveIsAppended) {
    TAnnotatedTree game;
    TccPosition position = NineMoves();
    TGameRecordView view;
    view.GameRewritten(position, game.tree);
    ASSERT_TRUE(view.MoveList().Text().contains(QStringLiteral("(1... 炮８平５)")));
    ASSERT_TRUE(position.RecordMove(tcc::MoveCode(0x33, 0x43))); // Black's rook a9-a8
    TMoveNode* added =
        game.tree.AddMove(game.main.back(), position.m_MoveList.back().SrcSq, "车１进１");
    view.MoveAppended(position, game.tree, position.m_MoveList.back());
    EXPECT_EQ(view.MoveList().EntryCount(), 10);
    EXPECT_TRUE(view.MoveList().Text().contains(QStringLiteral("(1... 炮８平５)")));
    ASSERT_NE(view.MoveList().SpanOf(added), nullptr);
}

} // namespace
