#include "analysis/pvpreview.h"
#include "position/notation.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

const QString kStart = QString::fromLatin1(TccPosition::kStartFen.data());

QString Cell(const TPvPreview& preview, int row, int column) {
    return preview.index(row, column).data().toString();
}

TEST(PvPreviewTest, FiveMoveLineGivesSixRows) {
    TPvPreview preview;
    const QString moves = QStringLiteral("h2e2 h9g7 h0g2 i9h9 i0h0 ");
    ASSERT_TRUE(preview.ShowPvLine(kStart, moves));
    ASSERT_EQ(preview.rowCount(), 6);
    const char* rounds[] = {"", "1", "", "2", "", "3"};
    const char* texts[] = {"开始局面", "炮二平五", "马８进７", "马二进三", "车９平８", "车一平二"};
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(Cell(preview, j, TPvPreview::tlcRound), QString::fromUtf8(rounds[j])) << j;
        EXPECT_EQ(Cell(preview, j, TPvPreview::tlcMove), QString::fromUtf8(texts[j])) << j;
    }
    EXPECT_EQ(preview.headerData(0, Qt::Horizontal).toString(), QStringLiteral("回合数"));
    EXPECT_EQ(preview.headerData(1, Qt::Horizontal).toString(), QStringLiteral("着法"));

    // The same line played in a game gives the FEN after it; the start row copies the start.
    TccPosition game;
    ASSERT_TRUE(game.SetFen(TccPosition::kStartFen));
    for (const QString& word : moves.split(u' ', Qt::SkipEmptyParts))
        ASSERT_TRUE(game.RecordMove(CoordToMove(word.toStdString())));
    EXPECT_EQ(preview.FenAt(0), kStart);
    EXPECT_EQ(preview.FenAt(5).toStdString(), game.GetFen());
    EXPECT_EQ(preview.FenAt(6), QString()) << "no such row";
    // Each entry carries what the board shows: pieces, marks and the side to move.
    EXPECT_EQ(preview.Entry(5).Pieces, game.m_MoveList[5].Pieces);
    EXPECT_EQ(preview.Entry(1).SrcSq, game.m_MoveList[1].SrcSq);
    EXPECT_EQ(preview.Entry(1).DstSq, game.m_MoveList[1].DstSq);
    EXPECT_EQ(preview.Entry(1).Side, 1);
    EXPECT_EQ(preview.Entry(0).Side, 0);

    EXPECT_EQ(TPvPreview::Caption(64, QStringLiteral("-18"), QStringLiteral("3.05")),
              QStringLiteral("主要变例:层数=64,分数=-18,时间=3.05"));
}

TEST(PvPreviewTest, BlackStartsAndBrokenLines) {
    TPvPreview preview;
    // Black to move: its first move is entry 1, numbered 1 all the same.
    const QString afterCannon =
        QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b");
    ASSERT_TRUE(preview.ShowPvLine(afterCannon, QStringLiteral("h9g7 h0g2")));
    ASSERT_EQ(preview.rowCount(), 3);
    EXPECT_EQ(Cell(preview, 1, TPvPreview::tlcRound), QStringLiteral("1"));
    EXPECT_EQ(Cell(preview, 1, TPvPreview::tlcMove), QStringLiteral("马８进７"));
    EXPECT_EQ(preview.Entry(1).Side, 0);

    // Naming stops at a word that is no move or moves no piece.
    ASSERT_TRUE(preview.ShowPvLine(kStart, QStringLiteral("h2e2 zz99 h9g7")));
    EXPECT_EQ(preview.rowCount(), 2);
    ASSERT_TRUE(preview.ShowPvLine(kStart, QStringLiteral("h2e2 e5e6")));
    EXPECT_EQ(preview.rowCount(), 2);
    ASSERT_TRUE(preview.ShowPvLine(kStart, QStringLiteral("h2e2 h9h9 h9g7")));
    EXPECT_EQ(preview.rowCount(), 2);
    // A FEN the position cannot take leaves the preview empty.
    EXPECT_FALSE(preview.ShowPvLine(QStringLiteral("garbage"), QStringLiteral("h2e2")));
    EXPECT_EQ(preview.rowCount(), 0);
    EXPECT_EQ(preview.FenAt(0), QString());
}

} // namespace
