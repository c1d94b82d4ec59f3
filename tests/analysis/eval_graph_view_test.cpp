#include "analysis/eval_graph_dock.h"
#include "analysis/eval_graph_view.h"
#include "scripted_engine.h"

#include <QDockWidget>
#include <QImage>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class EvalGraphViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* move : {"h2e2", "h9g7", "h0g2", "i9h9"})
            t.Click(move);
        ASSERT_EQ(t.game.Position().LastIndex(), 4);
        view = dock.View();
        window.resize(600, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_GT(view->width(), 100);
        ASSERT_GT(view->height(), 50);
    }
    // Whether the pixel at (x, y) is clearly red.
    bool Reddish(const QImage& image, int x, int y) const {
        const QColor colour = image.pixelColor(x, y);
        return colour.red() > colour.green() + 80 && colour.red() > colour.blue() + 80;
    }

    TScriptedGame t;
    QMainWindow window;
    TEvalGraphDock dock{window, t.game};
    TEvalGraphView* view = nullptr;
};

} // namespace

TEST_F(EvalGraphViewTest, TheDockCarriesItsFixedName) {
    ASSERT_NE(dock.Dock(), nullptr);
    EXPECT_EQ(dock.Dock()->objectName(), QStringLiteral("dxdpEvalGraph"));
    EXPECT_EQ(dock.Dock()->windowTitle(), QStringLiteral("局势图"));
}

TEST_F(EvalGraphViewTest, ClickingAPlyGoesToIt) {
    for (const int ply : {2, 0, 3}) {
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->ColumnCentre(ply), view->height() / 2));
        EXPECT_EQ(t.game.Position().m_CurIndex, ply);
        EXPECT_EQ(dock.Graph().CurrentPly(), ply);
    }
    EXPECT_EQ(view->PlyAt(0), -1) << "the margin is no ply";
    EXPECT_EQ(view->PlyAt(view->width() - 6), 4);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(1, view->height() / 2));
    EXPECT_EQ(t.game.Position().m_CurIndex, 3);
    EXPECT_EQ(t.game.Position().LastIndex(), 4) << "going to a ply keeps the game";
}

TEST_F(EvalGraphViewTest, ABarRisesForRedAndSinksForBlack) {
    // Analysis of the shown position (ply 4, Red to move), then of ply 2 (Red to move).
    t.game.actAnalyzeModeExecute();
    t.Engine("info depth 6 score 800 pv b0c2");
    t.game.GoToPly(2);
    t.Engine("bestmove h9g7"); // the answer of the abandoned analysis
    t.Engine("info depth 6 score -800 pv b0c2");
    ASSERT_EQ(dock.Graph().ScoreAt(4), 800);
    ASSERT_EQ(dock.Graph().ScoreAt(2), -800);

    const QImage image = view->grab().toImage();
    const int quarter = view->height() / 4;
    const int upper = view->height() / 2 - quarter, lower = view->height() / 2 + quarter;
    EXPECT_TRUE(Reddish(image, view->ColumnCentre(4), upper));
    EXPECT_FALSE(Reddish(image, view->ColumnCentre(4), lower));
    EXPECT_FALSE(Reddish(image, view->ColumnCentre(2), upper));
    EXPECT_LT(image.pixelColor(view->ColumnCentre(2), lower).lightness(), 100) << "a dark bar";
    EXPECT_GT(image.pixelColor(view->ColumnCentre(1), lower).lightness(), 150) << "no score";
}
