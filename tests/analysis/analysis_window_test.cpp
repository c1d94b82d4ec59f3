#include "analysis/debug_dock.h"
#include "analysis/pvgrid_view.h"
#include "analysis/pvpreview_dock.h"
#include "analysis/thinking_dock.h"
#include "real_window.h"
#include "widgets/ccboard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTreeView>
#include <set>

namespace {

using M = TPvGridModel;

class AnalysisWindowTest : public ::testing::Test, protected TRealWindow {
protected:
    void SetUp() override {
        PrepareFolder();
        OpenWindow();
        thinking = window->findChild<TThinkingDock*>();
        debug = window->findChild<TDebugDock*>(QStringLiteral("dxdpDebug"));
        ASSERT_NE(thinking, nullptr);
        ASSERT_NE(debug, nullptr);
    }
    void Trigger(const char* name) const {
        QAction* action = window->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    QAction* Action(const char* name) const {
        return window->findChild<QAction*>(QLatin1String(name));
    }
    QString LogText() const { return debug->Log()->toPlainText(); }
    // The line numbers among the grid's rows.
    std::set<int> LineNumbers() const {
        std::set<int> numbers;
        const M& model = thinking->Model();
        for (int row = 0; row < model.rowCount(); ++row)
            numbers.insert(model.index(row, M::cxgcLineNo).data(M::ValueRole).toInt());
        return numbers;
    }

    TThinkingDock* thinking = nullptr;
    TDebugDock* debug = nullptr;
};

TEST_F(AnalysisWindowTest, ThreeLinesFillTheGridAndThePreviewStepsThroughOne) {
    ASSERT_NE(Action("actAnalysisLines3"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Action("actAnalysisLines5")->isEnabled(); }, 5000))
        << "Fairy-Stockfish offers MultiPV";
    EXPECT_TRUE(Action("actAnalysisLines1")->isChecked());

    // No rows: neither copy command.
    auto* popup = window->findChild<QMenu*>(QStringLiteral("dxbpmPvLines"));
    ASSERT_NE(popup, nullptr);
    Q_EMIT popup->aboutToShow();
    EXPECT_FALSE(Action("actCopyAllPv")->isEnabled());
    EXPECT_FALSE(Action("actCopySelectPv")->isEnabled());

    // F11 shows the debug window; with "Show" on it logs the dialogue.
    ASSERT_TRUE(debug->isHidden());
    QTest::keyClick(window.get(), Qt::Key_F11);
    EXPECT_TRUE(QTest::qWaitFor([&] { return debug->isVisible(); }, 2000));
    debug->findChild<QCheckBox*>(QStringLiteral("cbShow"))->setChecked(true);

    const QSize size = window->size();
    Trigger("actAnalysisLines3");
    QTest::qWait(20);
    EXPECT_EQ(window->size(), size) << "the compact view finds room in the window as it is";
    Trigger("actAnalyzeMode");
    ASSERT_TRUE(QTest::qWaitFor([&] { return LineNumbers() == std::set<int>{1, 2, 3}; }, 20000))
        << thinking->Model().rowCount() << " rows";
    for (int row = 0; row < thinking->Model().rowCount(); ++row)
        EXPECT_EQ(thinking->Model().index(row, M::cxgcType).data().toString(),
                  QStringLiteral("分析"));
    EXPECT_FALSE(thinking->Grid()->isColumnHidden(M::cxgcLineNo));
    EXPECT_EQ(thinking->Grid()->horizontalHeader()->visualIndex(M::cxgcLineNo), 1);
    // The compact view holds the best line of each number, scores from Red's side.
    const TPvBestModel& best = thinking->BestModel();
    ASSERT_EQ(best.rowCount(), 3);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_GT(best.Line(number).Depth, 0) << number;
        EXPECT_FALSE(best.Line(number).PvText.isEmpty()) << number;
    }
    EXPECT_TRUE(LogText().contains(QStringLiteral("[GUI]setoption name MultiPV value 3")));
    EXPECT_TRUE(LogText().contains(QStringLiteral("[GUI]go infinite")));
    EXPECT_TRUE(LogText().contains(QStringLiteral(" multipv 3 ")));

    // Analysis off: the rows stay.
    Trigger("actAnalyzeMode");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Game().IgnoreTimes() == 0; }, 5000));
    QTest::qWait(50);
    TPvGridView* grid = thinking->Grid();
    ASSERT_GT(thinking->Model().rowCount(), 0);
    Q_EMIT popup->aboutToShow();
    EXPECT_TRUE(Action("actCopyAllPv")->isEnabled());
    EXPECT_FALSE(Action("actCopySelectPv")->isEnabled()) << "no row focused";

    // A row with a few moves, opened by a double-click.
    int row = 0;
    while (row + 1 < thinking->Model().rowCount() &&
           thinking->Model().Row(row).Line.PvMoves.count(u' ') < 3)
        ++row;
    const TPvGridRow opened = thinking->Model().Row(row);
    const int moves = int(opened.Line.PvMoves.count(u' '));
    ASSERT_GE(moves, 3);
    grid->scrollTo(thinking->Model().index(row, M::cxgcPvLine));
    const QRect cell = grid->visualRect(thinking->Model().index(row, M::cxgcPvLine));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(grid->FocusedRow(), row);
    Q_EMIT popup->aboutToShow();
    EXPECT_TRUE(Action("actCopySelectPv")->isEnabled());
    Action("actCopySelectPv")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), thinking->Model().CopyText({row}));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());

    TPvPreviewDock* preview = thinking->Preview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->isVisible(); }, 2000));
    EXPECT_EQ(preview->windowTitle(), TPvPreview::Caption(opened.Line.Depth, opened.Line.Score,
                                                          opened.Line.Time));
    QTreeView* tree = preview->Tree();
    ASSERT_EQ(preview->Preview().rowCount(), moves + 1);
    EXPECT_EQ(tree->currentIndex().row(), moves) << "the line's end is shown first";
    const auto shows = [&](int j) {
        const THistoryMove& entry = preview->Preview().Entry(j);
        const TccBoard::TPieceSquares& pieces = preview->Board()->PieceSquares();
        return std::equal(pieces.begin(), pieces.end(), entry.Pieces.begin()) &&
               preview->Board()->MoveFrom() == entry.SrcSq &&
               preview->Board()->MoveTo() == entry.DstSq &&
               preview->Board()->CurrTurn() == entry.Side;
    };
    EXPECT_TRUE(shows(moves));
    // Stepping back with the keys, to the start.
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_EQ(tree->currentIndex().row(), moves - 1);
    EXPECT_TRUE(shows(moves - 1));
    QTest::keyClick(tree, Qt::Key_Home);
    EXPECT_EQ(tree->currentIndex().row(), 0);
    EXPECT_TRUE(shows(0));
    window->findChild<QAction*>(QStringLiteral("miCopyPvLineBoard"))->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), opened.Fen);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_TRUE(shows(1));

    // The preview board follows the main board's orientation.
    Trigger("actReverseBoard");
    EXPECT_TRUE(preview->Board()->Reverse());

    // One line again: the line number column goes.
    Trigger("actAnalysisLines1");
    EXPECT_TRUE(grid->isColumnHidden(M::cxgcLineNo));
}

// A person checking an engine reads its lines as it wrote them: Fairy-Stockfish's ranks 1..10
// and "score cp", not the game's rewritten ranks 0..9 and bare scores.
TEST_F(AnalysisWindowTest, DebugLogShowsTheEnginesOwnLines) {
    debug->findChild<QCheckBox*>(QStringLiteral("cbShow"))->setChecked(true);
    Trigger("actAnalyzeMode");
    const QRegularExpression blackFromItsBackRank(QStringLiteral(" pv .*\\b[a-i]10[a-i][0-9]"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QString log = LogText();
            return log.contains(QStringLiteral(" score cp ")) &&
                   log.contains(blackFromItsBackRank);
        },
        20000))
        << LogText().right(2000).toStdString();
    Trigger("actAnalyzeMode");
}

TEST_F(AnalysisWindowTest, DebugLogIsPlainTextAndKeepsTheNewestLines) {
    debug->findChild<QCheckBox*>(QStringLiteral("cbShow"))->setChecked(true);
    const QStringList markup = {QStringLiteral("info string <b>bold</b>"),
                                QStringLiteral("info string <img src=\"x.png\"> &amp;")};
    debug->LogEngineOutput(markup);
    EXPECT_TRUE(LogText().endsWith(markup.join(u'\n')));
    for (QTextBlock block = debug->Log()->document()->begin(); block.isValid();
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            EXPECT_FALSE(it.fragment().charFormat().isImageFormat());
            EXPECT_NE(it.fragment().charFormat().fontWeight(), QFont::Bold);
        }
    }

    // "&Clear" empties the log; after a flood only the newest lines stay.
    window->findChild<QAction*>(QStringLiteral("miClearDebugInfo"))->trigger();
    EXPECT_TRUE(LogText().isEmpty());
    QStringList flood;
    for (int i = 0; i < TDebugDock::kMaxLines + 5; ++i)
        flood.append(QStringLiteral("line %1").arg(i));
    debug->LogLines(flood);
    debug->LogLines({QStringLiteral("last")});
    const QTextDocument* document = debug->Log()->document();
    EXPECT_EQ(document->blockCount(), TDebugDock::kMaxLines);
    EXPECT_EQ(document->firstBlock().text(), QStringLiteral("line 6"));
    EXPECT_EQ(document->lastBlock().text(), QStringLiteral("last"));

    // With "Show" off nothing is logged, the lines sent to the engine included.
    window->findChild<QAction*>(QStringLiteral("miClearDebugInfo"))->trigger();
    debug->findChild<QCheckBox*>(QStringLiteral("cbShow"))->setChecked(false);
    Trigger("actAnalyzeMode");
    QTest::qWait(300);
    EXPECT_TRUE(LogText().isEmpty()) << LogText().toStdString();
}

TEST_F(AnalysisWindowTest, ScoreAsksTheEngineOnlyWhenIdle) {
    debug->findChild<QCheckBox*>(QStringLiteral("cbShow"))->setChecked(true);
    auto* score = debug->findChild<QPushButton*>(QStringLiteral("btnScore"));
    ASSERT_NE(score, nullptr);
    QSignalSpy sent(&window->Engine(), &CEngine::LineSent);

    // While the engine analyses: it is said to be busy, and nothing is sent.
    Trigger("actAnalyzeMode");
    ASSERT_EQ(window->Game().ThinkState(), TThinkState::Analysing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Engine().IsSearching(); }, 5000));
    sent.clear();
    QString told;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        told = box->windowTitle() + u'|' + box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        box->accept();
    });
    score->click();
    EXPECT_EQ(told, QStringLiteral("提示信息|引擎正忙, 不能评估."));
    EXPECT_TRUE(sent.isEmpty()) << sent.value(0).value(0).toString().toStdString();

    // Idle: the shown position is evaluated; the engine's answer reaches the log.
    Trigger("actAnalyzeMode");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Game().IgnoreTimes() == 0; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Engine().Driver().IsFree(); }, 5000));
    sent.clear();
    score->click();
    ASSERT_GE(sent.size(), 2);
    EXPECT_TRUE(sent[0][0].toString().contains(
        QString::fromStdString(window->Game().Position().GetFen())));
    EXPECT_TRUE(LogText().contains(QStringLiteral("[GUI]") + sent.last()[0].toString()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return LogText().contains(QStringLiteral("evaluation")); },
                                5000));

    // "WordWrap" wraps the log on every click.
    auto* wrap = debug->findChild<QCheckBox*>(QStringLiteral("cbWordWrap"));
    wrap->click();
    EXPECT_EQ(debug->Log()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    wrap->click();
    EXPECT_EQ(debug->Log()->lineWrapMode(), QPlainTextEdit::NoWrap);
}

} // namespace
