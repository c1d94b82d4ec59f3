#include "analysis/pvbest_model.h"
#include "analysis/pvgrid_model.h"
#include "qt_printers.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using M = TPvGridModel;

TPvLine Line(int depth, const char* score, int multiPv = 0, const char* pv = "炮二平五 ") {
    TPvLine line;
    line.Depth = depth;
    line.Score = QString::fromUtf8(score);
    line.Time = QStringLiteral("1.23");
    line.PvText = QString::fromUtf8(pv);
    line.PvMoves = QStringLiteral("h2e2 ");
    line.MultiPv = multiPv;
    return line;
}

QString Text(const M& model, int row, int column) {
    return model.index(row, column).data().toString();
}

TEST(PvGridModelTest, TypeAndDepthTexts) {
    const struct {
        int state;
        const char* text;
    } types[] = {{0, ""}, {1, "前台"}, {2, "后台"}, {3, "分析"}, {4, "前台"}, {5, "缓存"}, {6, ""}};
    for (const auto& c : types)
        EXPECT_EQ(M::TypeText(c.state), QString::fromUtf8(c.text)) << c.state;

    M model;
    model.AddLine(2, Line(64, "12"), QStringLiteral("fen64"));
    model.AddLine(3, Line(63, "-5"), QStringLiteral("fen63"));
    model.Flush();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(Text(model, 0, M::cxgcType), QStringLiteral("分析"));
    EXPECT_EQ(Text(model, 0, M::cxgcDepth), QStringLiteral("63"));
    EXPECT_EQ(Text(model, 1, M::cxgcType), QStringLiteral("后台"));
    EXPECT_EQ(Text(model, 1, M::cxgcDepth), QStringLiteral("0")) << "depth 64 shows as 0";
    EXPECT_EQ(model.index(1, M::cxgcDepth).data(M::ValueRole).toInt(), 64);
    EXPECT_EQ(Text(model, 1, M::cxgcScore), QStringLiteral("12"));
    EXPECT_EQ(Text(model, 1, M::cxgcTime), QStringLiteral("1.23"));
    EXPECT_EQ(Text(model, 1, M::cxgcPvLine), QStringLiteral("炮二平五 "));
    EXPECT_EQ(Text(model, 1, M::cxgcUcciMoves), QStringLiteral("h2e2 "));
    EXPECT_EQ(Text(model, 1, M::cxgcFen), QStringLiteral("fen64"));
    EXPECT_EQ(model.headerData(M::cxgcPvLine, Qt::Horizontal).toString(),
              QStringLiteral("主要变例"));
    EXPECT_EQ(model.index(0, M::cxgcScore).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST(PvGridModelTest, NewestOnTopInOneInsertPerFlush) {
    M model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.AddLine(1, Line(8, "1"), {});
    model.AddLine(1, Line(9, "2"), {});
    model.AddLine(1, Line(9, "3"), {});
    EXPECT_EQ(model.rowCount(), 0) << "shown at the flush";
    model.Flush();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(Text(model, 0, M::cxgcScore), QStringLiteral("3")) << "second depth-9 line on top";
    EXPECT_EQ(Text(model, 1, M::cxgcScore), QStringLiteral("2"));
    EXPECT_EQ(Text(model, 2, M::cxgcDepth), QStringLiteral("8"));

    // The flush also comes by itself from the event loop.
    model.AddLine(1, Line(10, "4"), {});
    QCoreApplication::processEvents();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(Text(model, 0, M::cxgcDepth), QStringLiteral("10"));

    model.AddLine(1, Line(11, "5"), {});
    model.Clear();
    model.Flush();
    EXPECT_EQ(model.rowCount(), 0) << "lines not yet shown go with the rest";
}

TEST(PvGridModelTest, KeepsTheNewestRowsOnly) {
    M model;
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // In batches, and one flood larger than the cap between two flushes.
    for (int i = 0; i < 1500; ++i)
        model.AddLine(3, Line(i, "0"), {});
    model.Flush();
    for (int i = 1500; i < 1600; ++i)
        model.AddLine(3, Line(i, "0"), {});
    model.Flush();
    EXPECT_EQ(model.rowCount(), 1600);
    for (int i = 1600; i < 6500; ++i)
        model.AddLine(3, Line(i, "0"), {});
    model.Flush();
    ASSERT_EQ(model.rowCount(), M::kMaxRows);
    EXPECT_EQ(Text(model, 0, M::cxgcDepth), QStringLiteral("6499"));
    EXPECT_EQ(Text(model, M::kMaxRows - 1, M::cxgcDepth), QStringLiteral("4500"));
    EXPECT_EQ(removed.count(), 1);
}

TEST(PvGridModelTest, CopyTextOfShownColumns) {
    M model;
    model.AddLine(3, Line(9, "35", 2, "炮二平五 马８进７ "), {});
    model.AddLine(1, Line(64, "mate -3", 1), {});
    model.Flush();
    EXPECT_EQ(model.CopyText({1}),
              QStringLiteral("类型\t层数\t分数\t时间\t主要变例\n"
                             "分析\t9\t35\t1.23\t炮二平五 马８进７ \n"));
    EXPECT_EQ(model.CopyAllText(), QStringLiteral("类型\t层数\t分数\t时间\t主要变例\n"
                                                  "前台\t0\t杀 -3\t1.23\t炮二平五 \n"
                                                  "分析\t9\t35\t1.23\t炮二平五 马８进７ \n"));
    // With several lines asked for, the line number follows the type.
    model.SetLineNoShown(true);
    EXPECT_EQ(model.ShownColumns(),
              (QList<int>{M::cxgcType, M::cxgcLineNo, M::cxgcDepth, M::cxgcScore, M::cxgcTime,
                          M::cxgcPvLine}));
    EXPECT_EQ(model.CopyText({0}), QStringLiteral("类型\t线路\t层数\t分数\t时间\t主要变例\n"
                                                  "前台\t1\t0\t杀 -3\t1.23\t炮二平五 \n"));
}

TEST(PvBestModelTest, NewestLineOfEachNumber) {
    TPvBestModel best;
    EXPECT_EQ(best.rowCount(), 1);
    best.SetLineCount(3);
    ASSERT_EQ(best.rowCount(), 3);
    best.AddLine(Line(10, "20", 1));
    best.AddLine(Line(10, "-4", 3, "马二进三 "));
    best.AddLine(Line(11, "25", 1, "兵七进一 "));
    best.AddLine(Line(11, "99", 4)); // beyond the rows asked for
    const auto text = [&](int row, int column) { return best.index(row, column).data().toString(); };
    EXPECT_EQ(text(0, TPvBestModel::cxgcBestNo), QStringLiteral("1"));
    EXPECT_EQ(text(0, TPvBestModel::cxgcBestDepth), QStringLiteral("11"));
    EXPECT_EQ(text(0, TPvBestModel::cxgcBestScore), QStringLiteral("25"));
    EXPECT_EQ(text(0, TPvBestModel::cxgcBestLine), QStringLiteral("兵七进一 "));
    EXPECT_EQ(text(1, TPvBestModel::cxgcBestDepth), QString()) << "line 2 has not come";
    EXPECT_EQ(text(2, TPvBestModel::cxgcBestScore), QStringLiteral("-4"));
    best.Clear();
    EXPECT_EQ(best.rowCount(), 3);
    EXPECT_EQ(text(0, TPvBestModel::cxgcBestScore), QString());
    // One line asked for: a line without a number is line 1.
    best.SetLineCount(1);
    best.AddLine(Line(5, "7"));
    EXPECT_EQ(text(0, TPvBestModel::cxgcBestScore), QStringLiteral("7"));
}

} // namespace
