#include "config/tessaly_error.h"
#include "engine/engine.h"
#include "engine_test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString kStartFen =
    QStringLiteral("fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");

// One engine link against the test engine, recording what went each way.
class EngineProcessTest : public testing::Test {
protected:
    EngineProcessTest() {
        QObject::connect(&engine, &CEngine::EngineOutput,
                         [this](const QStringList& lines) { output.append(lines); });
        QObject::connect(&engine, &CEngine::LineSent,
                         [this](const QString& line) { sent.append(line); });
    }

    bool Load(const QStringList& arguments = {}) {
        return engine.LoadEngine(TestEnginePath(), folder.path(), arguments);
    }
    bool WaitForLine(const QString& prefix, int ms = 5000) {
        return QTest::qWaitFor(
            [&] {
                return std::any_of(output.cbegin(), output.cend(),
                                   [&](const QString& line) { return line.startsWith(prefix); });
            },
            ms);
    }
    bool WaitFree() {
        return QTest::qWaitFor([&] { return engine.Driver().IsFree(); }, 5000);
    }

    QTemporaryDir folder;
    CEngine engine;
    QStringList output;
    QStringList sent;
};

TEST_F(EngineProcessTest, StartsInItsFolderAndPlaysASearch) {
    ASSERT_TRUE(Load());
    EXPECT_TRUE(engine.IsRunning());
    EXPECT_EQ(engine.Dialect(), TEngineProtocol::Native);
    EXPECT_EQ(engine.EngineName(), QStringLiteral("Tessaly test engine"));
    ASSERT_TRUE(WaitFree());
    EXPECT_TRUE(output.contains("info string cwd " + QDir(folder.path()).canonicalPath()));
    engine.StartSearch(kStartFen, QStringLiteral("go depth 1"));
    ASSERT_TRUE(WaitForLine(QStringLiteral("bestmove")));
    EXPECT_TRUE(IsLegalBestMove(kStartFen, output.last())) << output.last().toStdString();
    EXPECT_FALSE(IsLegalBestMove(kStartFen, QStringLiteral("bestmove h9g7"))); // Black's move
    EXPECT_FALSE(engine.IsSearching());
    EXPECT_EQ(sent, (QStringList{"uci", kStartFen, "go depth 1"}));
}

TEST_F(EngineProcessTest, PikafishByNameSpeaksTheUciDialect) {
    ASSERT_TRUE(Load({"--uci", "--name=Pikafish 2023"}));
    EXPECT_EQ(engine.Dialect(), TEngineProtocol::Uci);
    ASSERT_TRUE(WaitFree());
    const QString position = kStartFen + QStringLiteral(" moves h2e2");
    engine.StartSearch(position, QStringLiteral("go wtime 60000 winc 2 btime 60000 binc 2"));
    ASSERT_TRUE(WaitForLine(QStringLiteral("bestmove")));
    EXPECT_TRUE(IsLegalBestMove(position, output.last())) << output.last().toStdString();
    EXPECT_EQ(output.filter(QRegularExpression("^info depth 1 score 0 time 0 pv ")).size(), 1)
        << output.join(u'|').toStdString();
    EXPECT_EQ(sent.mid(1), (QStringList{"position " + position,
                                        "go wtime 60000 winc 2000 btime 60000 binc 2000"}));
}

TEST_F(EngineProcessTest, OptionParkedRightAfterStartGoesOutAfterUciOk) {
    ASSERT_TRUE(Load());
    engine.SetOption(QStringLiteral("Ponder"), QStringLiteral("true"), true);
    ASSERT_TRUE(WaitForLine(QStringLiteral("readyok")));
    EXPECT_EQ(sent, (QStringList{"uci", "setoption name Ponder value true", "isready"}));
    EXPECT_TRUE(engine.Driver().IsFree());
}

struct StartCase {
    const char* name;
    QStringList arguments;
    int timeoutMs;
    bool starts;
};

class EngineStartTest : public EngineProcessTest, public testing::WithParamInterface<StartCase> {};

TEST_P(EngineStartTest, StartsOnlyWithUciOkInTime) {
    const StartCase& c = GetParam();
    engine.SetHandshakeTimeout(c.timeoutMs);
    EXPECT_EQ(Load(c.arguments), c.starts);
    EXPECT_EQ(engine.IsRunning(), c.starts);
    EXPECT_EQ(engine.LoadError().isEmpty(), c.starts) << engine.LoadError().toStdString();
    if (c.starts) {
        ASSERT_TRUE(WaitForLine(QStringLiteral("uciok")));
        EXPECT_TRUE(engine.Driver().IsUciOk());
    }
}

// The same start in the background: it returns at once, and the outcome comes from the event loop.
TEST_P(EngineStartTest, StartsInTheBackgroundOnlyWithUciOkInTime) {
    const StartCase& c = GetParam();
    engine.SetHandshakeTimeout(c.timeoutMs);
    QSignalSpy started(&engine, &CEngine::EngineStarted);
    QSignalSpy failed(&engine, &CEngine::EngineStartFailed);
    engine.StartEngine(TestEnginePath(), folder.path(), c.arguments);
    EXPECT_TRUE(engine.IsStarting());
    EXPECT_TRUE(started.isEmpty() && failed.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !started.isEmpty() || !failed.isEmpty(); }, 15000));
    QTest::qWait(50); // no second outcome follows
    EXPECT_EQ(started.size(), c.starts ? 1 : 0);
    EXPECT_EQ(failed.size(), c.starts ? 0 : 1);
    EXPECT_FALSE(engine.IsStarting());
    EXPECT_EQ(engine.IsRunning(), c.starts);
    EXPECT_EQ(engine.LoadError().isEmpty(), c.starts) << engine.LoadError().toStdString();
    if (c.starts) {
        ASSERT_TRUE(WaitForLine(QStringLiteral("uciok")));
        EXPECT_TRUE(engine.Driver().IsUciOk());
        EXPECT_EQ(engine.EngineName(), QStringLiteral("Tessaly test engine"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineStartTest,
    testing::Values(
        StartCase{"NoUciOk", {"--no-uciok"}, 300, false},
        StartCase{"UciOkLate", {"--uciok-delay=1500"}, CEngine::kDefaultHandshakeMs, true},
        StartCase{"UciOkTooLate", {"--uciok-delay=1500"}, 500, false},
        // Far beyond the 4095 bytes an engine could once print before "uciok".
        StartCase{"UciOkAfterFlood", {"--flood=40000"}, CEngine::kDefaultHandshakeMs, true}),
    [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST_F(EngineProcessTest, MissingProgramDoesNotStart) {
    EXPECT_FALSE(engine.LoadEngine(folder.filePath("no-such-engine"), folder.path()));
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_FALSE(engine.LoadError().isEmpty());
    EXPECT_THROW(engine.SendLine(QStringLiteral("isready")), TessalyError);
}

TEST_F(EngineProcessTest, ProgramsThatAreNoEnginesFailInTheBackground) {
    const struct {
        QString program;
        QString reason;
    } cases[] = {
        {folder.filePath("no-such-engine"), QString()},
        {QStandardPaths::findExecutable(QStringLiteral("true")), QStringLiteral("之前结束")},
    };
    for (const auto& c : cases) {
        QSignalSpy failed(&engine, &CEngine::EngineStartFailed);
        engine.StartEngine(c.program, folder.path());
        EXPECT_TRUE(failed.isEmpty()) << "never from inside the call";
        ASSERT_TRUE(failed.wait(5000)) << c.program.toStdString();
        EXPECT_TRUE(failed[0][0].toString().contains(c.reason))
            << failed[0][0].toString().toStdString();
        EXPECT_FALSE(engine.IsRunning());
        EXPECT_THROW(engine.SendLine(QStringLiteral("isready")), TessalyError);
    }
}

TEST_F(EngineProcessTest, EngineThatAnswersAndEndsAtOnceIsReportedEnded) {
    QSignalSpy started(&engine, &CEngine::EngineStarted);
    QSignalSpy ended(&engine, &CEngine::EngineTerminated);
    engine.StartEngine(QStandardPaths::findExecutable(QStringLiteral("printf")), folder.path(),
                       {"id name Brief\\nuciok\\n"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty(); }, 5000));
    EXPECT_EQ(started.size(), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("uciok")));
    EXPECT_FALSE(engine.IsRunning());
}

TEST_F(EngineProcessTest, NewStartOverridesOneInProgress) {
    QSignalSpy started(&engine, &CEngine::EngineStarted);
    QSignalSpy failed(&engine, &CEngine::EngineStartFailed);
    engine.StartEngine(folder.filePath("no-such-engine"), folder.path());
    engine.StartEngine(TestEnginePath(), folder.path(), {"--no-uciok"});
    engine.StartEngine(TestEnginePath(), folder.path(), {"--uciok-delay=200"});
    engine.SetOption(QStringLiteral("Ponder"), QStringLiteral("true"), true);
    ASSERT_TRUE(started.wait(5000));
    ASSERT_TRUE(WaitForLine(QStringLiteral("readyok")));
    EXPECT_TRUE(failed.isEmpty()) << "the abandoned starts are not reported";
    EXPECT_EQ(sent.mid(sent.lastIndexOf(QStringLiteral("uci"))),
              (QStringList{"uci", "setoption name Ponder value true", "isready"}));
}

TEST_F(EngineProcessTest, FloodIsDeliveredWholeBeforeUciOk) {
    ASSERT_TRUE(Load({"--flood=40000"}));
    ASSERT_TRUE(WaitForLine(QStringLiteral("uciok")));
    qsizetype flood = 0;
    for (const QString& line : output.filter(QRegularExpression("^option name Flood")))
        flood += line.size() + 1;
    EXPECT_GE(flood, 40000);
    EXPECT_EQ(output.last(), QStringLiteral("uciok"));
}

TEST_F(EngineProcessTest, CrLfSplitAcrossWritesAndStandardErrorAreRead) {
    ASSERT_TRUE(Load({"--crlf-split", "--stderr"}));
    ASSERT_TRUE(WaitFree());
    engine.StartSearch(kStartFen, QStringLiteral("go depth 1"));
    ASSERT_TRUE(WaitForLine(QStringLiteral("bestmove")));
    EXPECT_TRUE(IsLegalBestMove(kStartFen, output.last())) << output.last().toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("info string from stderr")));
    for (const QString& line : output)
        EXPECT_FALSE(line.contains(u'\r')) << line.toStdString();
}

TEST_F(EngineProcessTest, BestMoveThatIsNoMovePassesToTheOwner) {
    ASSERT_TRUE(Load({"--bad-bestmove"}));
    ASSERT_TRUE(WaitFree());
    engine.StartSearch(kStartFen, QStringLiteral("go depth 1"));
    ASSERT_TRUE(WaitForLine(QStringLiteral("bestmove")));
    EXPECT_EQ(output.last(), QStringLiteral("bestmove xyz"));
    EXPECT_FALSE(engine.IsSearching());
}

TEST_F(EngineProcessTest, DeathInSearchIsReportedAndTheEngineCanBeRestarted) {
    QSignalSpy terminated(&engine, &CEngine::EngineTerminated);
    ASSERT_TRUE(Load({"--die-in-search"}));
    ASSERT_TRUE(WaitFree());
    engine.StartSearch(kStartFen, QStringLiteral("go depth 1"));
    ASSERT_TRUE(terminated.wait(5000));
    EXPECT_EQ(terminated.first().at(0).toInt(), 3);
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_TRUE(output.contains(QStringLiteral("info depth 1 score 0")));
    try {
        engine.Stop();
        FAIL() << "no error after the engine died";
    } catch (const TessalyError& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("向引擎写入失败. 错误代码=32, 错误信息=Broken pipe."));
    }

    output.clear();
    ASSERT_TRUE(Load());
    ASSERT_TRUE(WaitFree());
    engine.StartSearch(kStartFen, QStringLiteral("go depth 1"));
    ASSERT_TRUE(WaitForLine(QStringLiteral("bestmove")));
    EXPECT_TRUE(IsLegalBestMove(kStartFen, output.last()));
}

TEST_F(EngineProcessTest, RestartFromInsideTheDeathNotice) {
    bool restarted = false;
    QObject::connect(&engine, &CEngine::EngineTerminated, [&] {
        if (!restarted)
            restarted = engine.LoadEngine(TestEnginePath(), folder.path());
    });
    ASSERT_TRUE(Load({"--die-in-search"}));
    ASSERT_TRUE(WaitFree());
    engine.StartSearch(kStartFen, QStringLiteral("go depth 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return restarted; }, 5000));
    ASSERT_TRUE(WaitFree());
    output.clear();
    engine.StartSearch(kStartFen, QStringLiteral("go depth 1"));
    ASSERT_TRUE(WaitForLine(QStringLiteral("bestmove")));
    EXPECT_TRUE(IsLegalBestMove(kStartFen, output.last()));
}

TEST_F(EngineProcessTest, WriteRacingTheDeathIsNoticedWithoutKillingUs) {
    QSignalSpy terminated(&engine, &CEngine::EngineTerminated);
    ASSERT_TRUE(Load({"--die-in-search"}));
    ASSERT_TRUE(WaitFree());
    engine.StartSearch(kStartFen, QStringLiteral("go depth 1"));
    ::usleep(300000); // the engine is gone, but no event has told us yet
    EXPECT_NO_THROW(engine.SendLine(QStringLiteral("isready")));
    ASSERT_TRUE(terminated.wait(5000)); // the failed write raises no signal that kills us
    EXPECT_THROW(engine.SendLine(QStringLiteral("isready")), TessalyError);
}

TEST_F(EngineProcessTest, HangingEngineGetsOneStopAndIsEndedAtTeardown) {
    auto hanging = std::make_unique<CEngine>();
    QStringList hangingSent;
    QObject::connect(hanging.get(), &CEngine::LineSent,
                     [&](const QString& line) { hangingSent.append(line); });
    ASSERT_TRUE(hanging->LoadEngine(TestEnginePath(), folder.path(), {"--hang-in-search"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hanging->Driver().IsFree(); }, 5000));
    hanging->StartSearch(kStartFen, QStringLiteral("go depth 1"));
    hanging->Stop();
    hanging->Stop();
    QTest::qWait(200);
    EXPECT_TRUE(hanging->IsSearching());
    EXPECT_EQ(hangingSent.filter(QRegularExpression("^stop$")).size(), 1);
    const qint64 pid = hanging->ProcessId();
    ASSERT_GT(pid, 0);
    hanging.reset();
    EXPECT_FALSE(QDir(QStringLiteral("/proc/%1").arg(pid)).exists());
}

TEST_F(EngineProcessTest, ProtocolLogRecordsBothDirections) {
    engine.SetLogEnabled(true);
    ASSERT_TRUE(Load());
    ASSERT_TRUE(WaitFree());
    engine.StartSearch(kStartFen, QStringLiteral("go depth 1"));
    ASSERT_TRUE(WaitForLine(QStringLiteral("bestmove")));
    const QString fileName = engine.LogFileName();
    EXPECT_TRUE(QFileInfo(fileName).fileName().contains(
        QRegularExpression(QStringLiteral("^uci_\\d{8}_\\d{6}\\.log$"))));
    EXPECT_EQ(QFileInfo(fileName).absolutePath(), QDir(folder.path()).absolutePath());
    engine.Shutdown();

    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    EXPECT_TRUE(log.startsWith("[GUI]uci\r\n[ENG]id name Tessaly test engine\r\n"));
    EXPECT_TRUE(log.contains("[ENG]uciok\r\n[DEB]Engine protocol: native (setting auto)\r\n"));
    EXPECT_TRUE(log.contains("\r\n[GUI]go depth 1\r\n"));
    EXPECT_TRUE(log.endsWith(("[ENG]" + output.last() + "\r\n").toUtf8()));
    EXPECT_EQ(log.count("\r\n"), log.count('\n'));
}

TEST_F(EngineProcessTest, StartsWithoutAShellFromAnOddPath) {
    const QString odd = folder.filePath(QStringLiteral("odd dir; $(touch pwned) 'x'"));
    ASSERT_TRUE(QDir().mkpath(odd));
    const QString program = odd + QStringLiteral("/test engine");
    ASSERT_TRUE(QFile::copy(TestEnginePath(), program));
    ASSERT_TRUE(engine.LoadEngine(program, odd, {"--name=a b; c"}));
    EXPECT_EQ(engine.EngineName(), QStringLiteral("a b; c"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFile::exists(odd + QStringLiteral("/pwned")));
}

TEST_F(EngineProcessTest, RelativePathIsFromTheCurrentFolder) {
    const QString current = QDir::currentPath();
    const QFileInfo program(TestEnginePath());
    ASSERT_TRUE(QDir::setCurrent(program.absoluteDir().absolutePath() + QStringLiteral("/..")));
    const bool started =
        engine.LoadEngine(QStringLiteral("fixtures/") + program.fileName(), folder.path());
    QDir::setCurrent(current);
    EXPECT_TRUE(started) << engine.LoadError().toStdString();
}

TEST_F(EngineProcessTest, LineWithALineBreakIsRefused) {
    ASSERT_TRUE(Load());
    EXPECT_THROW(engine.SendLine(QStringLiteral("isready\ngo infinite")), TessalyError);
    EXPECT_TRUE(engine.SendLine(QStringLiteral("isready")));
}

// The nice value of each thread of a process, from /proc/PID/task/TID/stat.
QList<int> ThreadNiceValues(qint64 pid) {
    QList<int> values;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // the thread ended meanwhile
        // The name in parentheses may hold blanks; the fields after it start with the state,
        // and the nice value is the 17th of them.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 16)
            values.append(fields[16].toInt());
    }
    return values;
}

// Starts two more threads in the test engine and waits until the three are there.
bool StartTwoThreads(CEngine& engine) {
    engine.SendLine(QStringLiteral("setoption name Threads value 2"));
    return QTest::qWaitFor([&] { return ThreadNiceValues(engine.ProcessId()).size() >= 3; },
                           5000);
}

// The handshake runs at our own priority, so that a starved engine does not miss its time-out;
// the engine's priority holds from then on, for the threads it had and those it starts.
TEST_F(EngineProcessTest, PriorityGivenBeforeTheStartHoldsAfterTheHandshakeForEveryThread) {
    // Idle, as lowering a nice value may need privileges the test lacks.
    ASSERT_TRUE(engine.SetPriority(TEnginePriority::Idle));
    ASSERT_TRUE(Load());
    ASSERT_TRUE(WaitForLine(QStringLiteral("info string nice ")));
    EXPECT_TRUE(output.contains(
        QStringLiteral("info string nice %1").arg(::getpriority(PRIO_PROCESS, 0))))
        << output.join(u'\n').toStdString();
    EXPECT_EQ(ThreadNiceValues(engine.ProcessId()), QList<int>({19}));
    ASSERT_TRUE(StartTwoThreads(engine));
    EXPECT_EQ(ThreadNiceValues(engine.ProcessId()), QList<int>({19, 19, 19}));
}

TEST_F(EngineProcessTest, PriorityChangedLaterReachesEveryThread) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(StartTwoThreads(engine));
    ASSERT_TRUE(engine.SetPriority(TEnginePriority::Idle));
    EXPECT_EQ(ThreadNiceValues(engine.ProcessId()), QList<int>({19, 19, 19}));
}

TEST_F(EngineProcessTest, PriorityBecomesTheNiceValue) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(engine.SetPriority(TEnginePriority::BelowNormal));
    EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(engine.ProcessId())), 10);
    ASSERT_TRUE(engine.SetPriority(TEnginePriority::Idle));
    EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(engine.ProcessId())), 19);
}

} // namespace
