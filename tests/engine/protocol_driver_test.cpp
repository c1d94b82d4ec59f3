#include "config/tessaly_error.h"
#include "engine/protocol_driver.h"

#include <gtest/gtest.h>

namespace {

const QString kPos1 = QStringLiteral("fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/"
                                     "RNBAKABNR w - - 0 1");
const QString kPos2 = kPos1 + QStringLiteral(" moves h2e2");

class FakeSink : public TEngineLineSink {
public:
    void SendLine(const QString& line) override {
        if (failing)
            throw TessalyError(QStringLiteral("WriteFile to engine fail."));
        sent.append(line);
    }
    QStringList Take() { return std::exchange(sent, {}); }

    QStringList sent;
    bool failing = false;
};

class ProtocolDriverTest : public testing::Test {
protected:
    ProtocolDriverTest() {
        driver.SetOutputHandler([this](const QStringList& lines) { outputs.append(lines); });
    }
    void Engine(const QStringList& lines) { driver.ProtocolStep(lines); }
    // Brings the driver to "free" after "uciok", as after a start without parked options.
    void Start() {
        Engine({QStringLiteral("id name test"), QStringLiteral("uciok")});
        sink.Take();
    }
    void Search() {
        driver.StartSearch(kPos1, QStringLiteral("go depth 8"));
        sink.Take();
    }

    FakeSink sink;
    TProtocolDriver driver{sink};
    QList<QStringList> outputs;
};

TEST_F(ProtocolDriverTest, NothingButParkingBeforeUciOk) {
    driver.SetOption(QStringLiteral("Ponder"), QStringLiteral("true"), false);
    driver.StartSearch(kPos1, QStringLiteral("go depth 8"));
    driver.NewGame();
    driver.Stop();
    driver.PonderHit();
    driver.Evaluate(QStringLiteral("x w"));
    EXPECT_TRUE(sink.sent.isEmpty());
    EXPECT_FALSE(driver.IsSearching());
}

TEST_F(ProtocolDriverTest, StartUpOrderOptionsThenSearchThenNewGame) {
    driver.SetOption(QStringLiteral("Ponder"), QStringLiteral("false"), true);
    driver.SetOption(QStringLiteral("Hash"), QStringLiteral("16"), false);
    driver.SetOption(QStringLiteral("Ponder"), QStringLiteral("true"), true); // replaces
    driver.NewGame();
    driver.StartSearch(kPos1, QStringLiteral("go depth 8"));
    Engine({QStringLiteral("uciok")});
    EXPECT_EQ(sink.Take(), (QStringList{"setoption name Hash value 16",
                                        "setoption name Ponder value true", "isready"}));
    Engine({QStringLiteral("readyok")});
    EXPECT_EQ(sink.Take(), (QStringList{kPos1, "go depth 8"}));
    EXPECT_TRUE(driver.IsSearching());
    Engine({QStringLiteral("bestmove h2e2")});
    EXPECT_EQ(sink.Take(), (QStringList{"ucinewgame", "isready"}));
    EXPECT_FALSE(driver.IsFree());
    EXPECT_FALSE(driver.HasPendingNewGame());
}

TEST_F(ProtocolDriverTest, OptionSentAtOnceWhenFreeAndConfirmed) {
    Start();
    driver.SetOption(QStringLiteral("Ponder"), QStringLiteral("true"), false);
    EXPECT_EQ(sink.Take(), (QStringList{"setoption name Ponder value true", "isready"}));
    driver.StartSearch(kPos1, QStringLiteral("go depth 8"));
    EXPECT_TRUE(sink.sent.isEmpty()) << "search waits for readyok";
    Engine({QStringLiteral("readyok")});
    EXPECT_EQ(sink.Take(), (QStringList{kPos1, "go depth 8"}));
}

TEST_F(ProtocolDriverTest, ParkedSearchIsReplacedNotQueued) {
    Start();
    Search();
    driver.StartSearch(kPos1, QStringLiteral("go depth 3"));
    driver.StartSearch(kPos2, QStringLiteral("go depth 4"));
    EXPECT_TRUE(sink.sent.isEmpty());
    Engine({QStringLiteral("info depth 8 score 3 pv h2e2"), QStringLiteral("bestmove h2e2")});
    EXPECT_EQ(sink.Take(), (QStringList{kPos2, "go depth 4"}));
    Engine({QStringLiteral("bestmove h9g7")});
    EXPECT_TRUE(sink.sent.isEmpty());
}

TEST_F(ProtocolDriverTest, StopAndPonderHitOncePerSearch) {
    Start();
    Search();
    for (int i = 0; i < 3; ++i) {
        driver.Stop();
        driver.PonderHit();
    }
    EXPECT_EQ(sink.Take(), (QStringList{"stop", "ponderhit"}));
    Engine({QStringLiteral("bestmove h2e2")});
    driver.Stop();
    EXPECT_TRUE(sink.sent.isEmpty()) << "no search runs";
    Search();
    driver.Stop();
    driver.PonderHit();
    EXPECT_EQ(sink.Take(), (QStringList{"stop", "ponderhit"}));
}

TEST_F(ProtocolDriverTest, StopAndPonderHitReachAParkedSearch) {
    Start();
    Search();
    driver.Stop(); // the running search is given up
    sink.Take();
    driver.StartSearch(kPos2, QStringLiteral("go ponder depth 8"));
    driver.PonderHit();
    driver.Stop();
    driver.Stop();
    EXPECT_TRUE(sink.sent.isEmpty()) << "the parked search waits for the running one's answer";
    Engine({QStringLiteral("bestmove h2e2")});
    EXPECT_EQ(sink.Take(), (QStringList{kPos2, "go ponder depth 8", "ponderhit", "stop"}));
    Engine({QStringLiteral("bestmove h9g7")});
    EXPECT_TRUE(sink.sent.isEmpty());
}

TEST_F(ProtocolDriverTest, DroppedOrReplacedParkedSearchForgetsWhatWasAskedOfIt) {
    Start();
    Search();
    driver.StartSearch(kPos1, QStringLiteral("go depth 3"));
    driver.Stop();
    driver.DropPendingSearch();
    EXPECT_FALSE(driver.HasPendingSearch());
    Engine({QStringLiteral("bestmove h2e2")});
    EXPECT_TRUE(sink.sent.isEmpty()) << "a dropped search never goes out";
    EXPECT_TRUE(driver.IsFree());

    Search();
    driver.StartSearch(kPos1, QStringLiteral("go depth 3"));
    driver.Stop();
    driver.StartSearch(kPos2, QStringLiteral("go depth 4")); // the stop was for the one replaced
    Engine({QStringLiteral("bestmove h2e2")});
    EXPECT_EQ(sink.Take(), (QStringList{kPos2, "go depth 4"}));
}

TEST_F(ProtocolDriverTest, OnlyLinesStartingWithTheWordCount) {
    Start();
    Search();
    Engine({QStringLiteral("info string no bestmove yet"), QStringLiteral(" bestmove h2e2")});
    EXPECT_TRUE(driver.IsSearching());
    Engine({QStringLiteral("bestmove h2e2 ponder h9g7")});
    EXPECT_FALSE(driver.IsSearching());
    EXPECT_TRUE(driver.IsFree());
}

TEST_F(ProtocolDriverTest, UnaskedAnswersChangeNothing) {
    Start();
    driver.NewGame();
    sink.Take();
    Engine({QStringLiteral("bestmove h2e2")}); // no search runs: still confirming
    EXPECT_FALSE(driver.IsFree());
    Engine({QStringLiteral("readyok")});
    EXPECT_TRUE(driver.IsFree());
    Engine({QStringLiteral("readyok"), QStringLiteral("uciok")});
    EXPECT_TRUE(driver.IsFree());
    EXPECT_TRUE(sink.sent.isEmpty());
}

TEST_F(ProtocolDriverTest, NewGameWhileConfirmingGoesOutAfterReadyOk) {
    Start();
    driver.SetOption(QStringLiteral("Ponder"), QStringLiteral("true"), false);
    sink.Take();
    driver.NewGame();
    EXPECT_TRUE(sink.sent.isEmpty());
    Engine({QStringLiteral("readyok")});
    EXPECT_EQ(sink.Take(), (QStringList{"ucinewgame", "isready"}));
}

TEST_F(ProtocolDriverTest, EvaluateOnlyWhenFreeAndKeepsState) {
    Start();
    driver.Evaluate(QStringLiteral("9/9/9/9/9/9/9/9/9/4K4 w"));
    EXPECT_EQ(sink.Take(), (QStringList{"fen 9/9/9/9/9/9/9/9/9/4K4 w", "score"}));
    EXPECT_TRUE(driver.IsFree());
    Search();
    driver.Evaluate(QStringLiteral("x w"));
    EXPECT_TRUE(sink.sent.isEmpty());
}

TEST_F(ProtocolDriverTest, OutputHandlerSeesEveryChunkAndMayStartTheNextSearch) {
    Start();
    Search();
    driver.SetOutputHandler([this](const QStringList& lines) {
        outputs.append(lines);
        if (lines.last().startsWith(u"bestmove"))
            driver.StartSearch(kPos2, QStringLiteral("go ponder depth 8"));
    });
    Engine({QStringLiteral("info depth 1"), QStringLiteral("bestmove h2e2")});
    EXPECT_EQ(outputs.last(), (QStringList{"info depth 1", "bestmove h2e2"}));
    EXPECT_EQ(sink.Take(), (QStringList{kPos2, "go ponder depth 8"}));
    EXPECT_TRUE(driver.IsSearching());
}

TEST_F(ProtocolDriverTest, FailedWriteRaisesAndKeepsTheFlagsSetBeforeIt) {
    Start();
    sink.failing = true;
    EXPECT_THROW(driver.StartSearch(kPos1, QStringLiteral("go depth 8")), TessalyError);
    EXPECT_TRUE(driver.IsSearching());
    EXPECT_THROW(driver.Stop(), TessalyError);
}

TEST_F(ProtocolDriverTest, ResetForgetsStateAndParkedRequests) {
    Start();
    Search();
    driver.StartSearch(kPos2, QStringLiteral("go depth 4"));
    driver.SetOption(QStringLiteral("Ponder"), QStringLiteral("true"), true);
    driver.Reset();
    EXPECT_FALSE(driver.IsSearching());
    EXPECT_FALSE(driver.IsUciOk());
    EXPECT_FALSE(driver.HasPendingSearch());
    EXPECT_TRUE(driver.PendingOptions().isEmpty());
}

} // namespace
