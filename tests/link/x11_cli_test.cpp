/*
 * Runs the command-line program against an outside board window on a private X server. Each case
 * copies the program into its own temporary folder with a "png" subfolder, so "connect.bin" is
 * made there. link-scheme then calibrates a scheme on a still start position. Next, a self-playing
 * board is started, and the lines link-watch prints are compared with the moves the board reports
 * on its own output. PressButton works the board's buttons with posted clicks. Run collects the
 * exit code and both output streams under a 30-second limit.
 */
#include "position/tcc_position.h"
#include "x11_link_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <ostream>

namespace {

// The first line link-watch prints on seeing a start position: "new " followed by the start FEN.
const QString kNewStart =
    QStringLiteral("new ") +
    QString::fromUtf8(TccPosition::kStartFen.data(), qsizetype(TccPosition::kStartFen.size()));

// One board layout to watch; its name also names the test case.
struct TWatchCase {
    const char* name;
    int pitch;
    bool redTop;
    bool engine; // the window plays Fairy-Stockfish moves, real games rather than random ones
    int plies;   // of each of the two games
    bool found;  // calibrated without a point: the board is found by itself
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const TWatchCase& watch, std::ostream* out) {
    *out << watch.name;
}

const QString kEngine = QStringLiteral("/usr/games/fairy-stockfish");

// tessaly-cli on the private X server: link-scheme calibrates on the outside window, link-watch
// follows two games the window plays against itself and ends when the window closes.
class X11CliTest : public X11LinkTest, public ::testing::WithParamInterface<TWatchCase> {
protected:
    // When the base fixture skipped, the function returns before making the folder or copying the
    // program.
    void SetUp() override {
        X11LinkTest::SetUp();
        if (IsSkipped())
            return;
        // A program folder of its own, so that "connect.bin" is made there.
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("png")));
        cli = folder.filePath(QStringLiteral("tessaly-cli"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSALY_CLI), cli));
        environment = QProcessEnvironment::systemEnvironment();
        // The child processes get the private server's display, so they read and click windows
        // there.
        environment.insert(QStringLiteral("DISPLAY"), session->DisplayName());
    }
    // Every board is drawn at origin 30,30 under the caption "对弈乙". The link-scheme runs point at
    // 30,30 and look for that caption.
    QStringList BoardArgs(int pitch) const {
        return {"--pitch", QString::number(pitch), "--origin", "30,30", "--caption", "对弈乙"};
    }
    // Runs a command to its end: exit code, standard output.
    std::pair<int, QString> Run(const QStringList& args) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(cli, args);
        // On timeout the process is killed and reaped, and -1 with empty text makes the caller's
        // checks fail rather than hang. Otherwise standard output and standard error are returned
        // together, output first.
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return {-1, {}};
        }
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput() +
                                                      process.readAllStandardError())};
    }
    // Waits up to 100 × 50 ms for the button to be enabled, then posts a press and a release at
    // its middle in the button's own coordinates.
    void PressButton(TLinkWindow top, const QString& title) {
        const TLinkWindow button = screen->FindDescendant(top, title);
        for (int i = 0; i < 100 && !screen->IsEnabled(button); ++i)
            QTest::qWait(50);
        const std::optional<QRect> rect = screen->WindowRect(button);
        ASSERT_TRUE(rect) << title.toStdString();
        const QPoint middle(rect->width() / 2, rect->height() / 2);
        ASSERT_TRUE(input->Button(button, middle, true, TClickWay::Posted));
        ASSERT_TRUE(input->Button(button, middle, false, TClickWay::Posted));
    }

    QTemporaryDir folder;
    QString cli;
    QProcessEnvironment environment;
};

TEST_P(X11CliTest, SchemeCalibratedThenWatchSeesGamesMovesAndTheClose) {
    const TWatchCase& watch = GetParam();
    // Engine cases are skipped, not failed, when the engine is not installed.
    if (watch.engine && !QFileInfo(kEngine).isExecutable())
        GTEST_SKIP() << "no Fairy-Stockfish at " << kEngine.toStdString();
    const QString name = QStringLiteral("方案") + QString::fromLatin1(watch.name);
    {
        // Calibrated on the start position as the game will show it, red at either side.
        TOutsideBoardProcess start;
        QStringList startArgs = BoardArgs(watch.pitch);
        if (watch.redTop)
            startArgs << "--red-top";
        // A board showing the start position without playing, red at the top when the case asks.
        ASSERT_TRUE(start.Start(*session, startArgs));
        // The first keyword matches no window, so the board is found through the second. Cases
        // that are not found are given 30,30, the board origin.
        QStringList schemeArgs = {"link-scheme", "--title", "无此窗口;对弈乙", "--name", name};
        if (!watch.found)
            schemeArgs << QStringLiteral("--point") << QStringLiteral("30,30");
        const auto [code, text] = Run(schemeArgs);
        ASSERT_EQ(code, 0) << text.toStdString();
        // Found cases print where the board was found, allowing 29 to 31 on each axis.
        if (watch.found) {
            EXPECT_TRUE(text.contains(
                QRegularExpression(QStringLiteral("board found at (29|30|31),(29|30|31) pitch %1\n")
                                       .arg(watch.pitch))))
                << text.toStdString();
        }
        EXPECT_TRUE(text.contains(QStringLiteral("square_width=%1").arg(watch.pitch - 1)))
            << text.toStdString();
        // The grid read back with the new scheme is the start position as drawn.
        const char* const grid = watch.redTop
                                     ? "RNBAKABNR\n.........\n.C.....C.\nP.P.P.P.P\n.........\n"
                                       ".........\np.p.p.p.p\n.c.....c.\n.........\nrnbakabnr\n"
                                     : "rnbakabnr\n.........\n.c.....c.\np.p.p.p.p\n.........\n"
                                       ".........\nP.P.P.P.P\n.C.....C.\n.........\nRNBAKABNR\n";
        EXPECT_TRUE(text.contains(QLatin1String(grid))) << text.toStdString();
        // A second calibration under the same name is refused with exit code 1 and the duplicate
        // message.
        const auto [again, refusal] =
            Run({"link-scheme", "--title", "对弈乙", "--name", name, "--point", "30,30"});
        EXPECT_EQ(again, 1);
        EXPECT_TRUE(refusal.contains(QStringLiteral("方案名称重复!"))) << refusal.toStdString();
        // The still board is closed before the watch starts, so only the playing board carries the
        // caption.
        ASSERT_TRUE(start.Close(*session));
    }

    TOutsideBoardProcess outside;
    // Two self-played games of the case's ply count, with 300 passed to --selfplay.
    QStringList args = BoardArgs(watch.pitch) +
                       QStringList{"--selfplay", "300", "--max-plies", QString::number(watch.plies),
                                   "--games",    "2"};
    if (watch.redTop)
        args << "--red-top";
    if (watch.engine)
        args << "--engine" << kEngine;
    ASSERT_TRUE(outside.Start(*session, args));
    QProcess link;
    link.setProcessEnvironment(environment);
    // The watch reads every 50 ms for at most 60 seconds.
    link.start(cli, {"link-watch", "--scheme", name, "--seconds", "60", "--interval", "50"});
    ASSERT_TRUE(link.waitForStarted());
    QString seen;
    // Reads until a "new " line appears, giving up after 200 waits of 50 ms.
    for (int i = 0; i < 200 && !seen.contains("new "); ++i) {
        link.waitForReadyRead(50);
        seen += QString::fromUtf8(link.readAllStandardOutput());
    }
    ASSERT_TRUE(seen.startsWith(kNewStart))
        << seen.toStdString() << link.readAllStandardError().toStdString();

    // Joining and then starting sets the board playing its games.
    PressButton(outside.Window(), QStringLiteral("加入"));
    PressButton(outside.Window(), QStringLiteral("开始"));
    // What the window did, in its own words, and what the link must have printed for it.
    QStringList expected = {kNewStart};
    // Each move the board reports is one line the watch must print. Between the two games come
    // "end" and a new start, and "disconnected" follows once the board closes after the second
    // game.
    for (int game = 0; game < 2; ++game) {
        for (int ply = 0; ply < watch.plies; ++ply) {
            const QString move = outside.WaitForLine(QStringLiteral("move "));
            ASSERT_FALSE(move.isEmpty());
            expected << move;
        }
        if (game == 0)
            expected << QStringLiteral("end") << kNewStart;
    }
    expected << QStringLiteral("disconnected");
    ASSERT_TRUE(link.waitForFinished(30000));
    // The watch ends on its own when the window closes, with exit code 0.
    EXPECT_EQ(link.exitCode(), 0);
    seen += QString::fromUtf8(link.readAllStandardOutput());
    // SkipEmptyParts drops the empty piece after the final newline, so the lists compare line for
    // line.
    EXPECT_EQ(seen.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected)
        << link.readAllStandardError().toStdString();
}

// Each case's name becomes the test name. The Found cases calibrate without a point.
INSTANTIATE_TEST_SUITE_P(Boards, X11CliTest,
                         ::testing::Values(TWatchCase{"Pitch48", 48, false, false, 5, false},
                                           TWatchCase{"Pitch36RedTop", 36, true, false, 5, false},
                                           TWatchCase{"Pitch40Engine", 40, false, true, 16, false},
                                           // Found without a point; 30 plies in two games.
                                           TWatchCase{"Found20", 20, false, false, 15, true},
                                           TWatchCase{"Found33RedTop", 33, true, false, 15, true},
                                           TWatchCase{"Found44", 44, false, false, 15, true},
                                           TWatchCase{"Found70RedTop", 70, true, false, 15, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing window makes link-scheme exit with 1 and name the keywords. In a fresh folder no
// scheme "甲" is stored, so link-watch exits with 1 too.
TEST_F(X11LinkTest, LinkCommandsRefuseAMissingWindowOrScheme) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("png")));
    const QString cli = folder.filePath(QStringLiteral("tessaly-cli"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSALY_CLI), cli));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), session->DisplayName());
    process.setProcessEnvironment(environment);
    process.start(cli,
                  {"link-scheme", "--title", "没有这个窗口", "--name", "甲", "--point", "30,30"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError())
                    .contains(QStringLiteral("没找到标题包含 <没有这个窗口> 的窗口.")));
    process.start(cli, {"link-watch", "--scheme", "甲"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 1);
}

} // namespace
