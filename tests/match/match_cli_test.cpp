#include "../book/book_fixture.h"
#include "../cli/cli_run.h"
#include "qt_printers.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using TTags = QMap<QString, QString>;

const QString kTestEngine = QStringLiteral(TESSALY_FIXTURE_DIR "/tessaly-test-engine");

// The header tags of every game in a PGN file.
QList<TTags> ReadGames(const QString& path) {
    QFile file(path);
    QList<TTags> games;
    if (!file.open(QIODevice::ReadOnly))
        return games;
    static const QRegularExpression tag(QStringLiteral("^\\[(\\w+) \"(.*)\"\\]$"));
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QRegularExpressionMatch match = tag.match(line);
        if (!match.hasMatch())
            continue;
        if (match.captured(1) == u"Game")
            games.append(TTags());
        if (!games.isEmpty())
            games.back()[match.captured(1)] = match.captured(2);
    }
    return games;
}

// The opening moves of every game in a PGN file, the moves before "{book}"; empty for a game
// without them.
QStringList ReadBookMoves(const QString& path) {
    QFile file(path);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QStringList games = QString::fromUtf8(file.readAll()).split(QStringLiteral("[Game "));
    for (qsizetype i = 1; i < games.size(); ++i) {
        const QString moves = games[i].section(QStringLiteral("\n\n"), 1);
        const qsizetype book = moves.indexOf(QStringLiteral(" {book}"));
        lines.append(book < 0 ? QString() : moves.left(book).simplified());
    }
    return lines;
}

class MatchCli : public testing::Test {
protected:
    // A match of the test engine against itself, `second` added to the second's command.
    TCliRun Run(const QString& second, const QStringList& more, int timeoutMs = 60000) {
        const QStringList args = QStringList{"-engine",
                                             "cmd=" + kTestEngine,
                                             "name=steady",
                                             "-engine",
                                             "cmd=" + kTestEngine + " " + second,
                                             "name=faulty",
                                             "-pgnout",
                                             PgnPath()} +
                                 more;
        return RunCli(QStringLiteral("match"), args, timeoutMs);
    }
    QString PgnPath() const { return FDir.filePath(QStringLiteral("games.pgn")); }

    QTemporaryDir FDir;
};

// An engine that crashes, or hangs past its time, loses that game; with -recover it is started
// again and the match goes on.
TEST_F(MatchCli, FailingEngineLosesEachGameAndIsRestarted) {
    const struct {
        const char* flag;
        const char* limit;
        const char* termination;
    } cases[] = {{"--die-in-search", "st=0.2", "crash"},
                 {"--hang-in-search", "st=0.2", "time"},
                 {"--hang-in-search", "timeout=0.2", "stalled"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag << " " << c.limit);
        const TCliRun run = Run(QString::fromLatin1(c.flag),
                                {"-each", "depth=1", c.limit, "-games", "2", "-recover"});
        ASSERT_EQ(run.ExitCode, 0) << run.Lines.join(u'\n').toStdString();
        const QList<TTags> games = ReadGames(PgnPath());
        ASSERT_EQ(games.size(), 2);
        for (const TTags& game : games) {
            EXPECT_EQ(game["Termination"], QString::fromLatin1(c.termination));
            EXPECT_EQ(game["Result"], game["Red"] == u"steady" ? u"1-0" : u"0-1");
        }
        EXPECT_EQ(games[0]["Red"], u"steady");
        EXPECT_EQ(games[1]["Red"], u"faulty");
        EXPECT_TRUE(
            run.Lines.filter(QRegularExpression(QStringLiteral("^steady +2 +2 +0 +0 "))).size() ==
            1)
            << run.Lines.join(u'\n').toStdString();
    }
}

TEST_F(MatchCli, CrashWithoutRecoverEndsTheMatchKeepingTheGame) {
    const TCliRun run = Run(QStringLiteral("--die-in-search"), {"-each", "depth=1", "-games", "4"});
    EXPECT_EQ(run.ExitCode, 1);
    const QList<TTags> games = ReadGames(PgnPath());
    ASSERT_EQ(games.size(), 1);
    EXPECT_EQ(games[0]["Termination"], u"crash");
}

// Games alternate between a position drawn by material, over before anyone moves, and the
// start position, where the crashing engine loses: after 4 wins and 4 draws the test takes H1
// (see the table test's 3.23 against the bound 2.94), not before.
TEST_F(MatchCli, SprtStopsTheMatchOnceItDecides) {
    const QString epd = FDir.filePath(QStringLiteral("two.epd"));
    QFile file(epd);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("3k5/9/9/9/9/9/9/9/9/4K4 w\n"
               "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w\n");
    file.close();
    const TCliRun run = Run(QStringLiteral("--die-in-search"),
                            {"-each", "depth=1", "-games", "20", "-recover", "-openings",
                             "file=" + epd, "-sprt", "elo0=0", "elo1=100"});
    ASSERT_EQ(run.ExitCode, 0) << run.Lines.join(u'\n').toStdString();
    EXPECT_EQ(ReadGames(PgnPath()).size(), 8);
    EXPECT_EQ(run.Lines.filter(QStringLiteral("H1 accepted")).size(), 1)
        << run.Lines.join(u'\n').toStdString();
}

// The test engine always says "score 0": the draw rule ends the game early, and the move cap
// ends it even later.
TEST_F(MatchCli, AdjudicationAndMoveCapEndGames) {
    const struct {
        QStringList args;
        const char* termination;
        const char* plies;
    } cases[] = {
        {{"-draw", "movenumber=3", "movecount=2", "score=10"}, "adjudication", "7"},
        {{"-maxmoves", "5", "-ratinginterval", "1"}, "max-moves", "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.termination);
        const TCliRun run = Run(QString(), QStringList{"-each", "depth=1", "-games", "1",
                                                       "-openings", "none"} +
                                               c.args);
        ASSERT_EQ(run.ExitCode, 0) << run.Lines.join(u'\n').toStdString();
        const QList<TTags> games = ReadGames(PgnPath());
        ASSERT_EQ(games.size(), 1);
        EXPECT_EQ(games[0]["Result"], u"1/2-1/2");
        EXPECT_EQ(games[0]["Termination"], QString::fromLatin1(c.termination));
        EXPECT_EQ(games[0]["PlyCount"], QString::fromLatin1(c.plies));
        // The table comes at the end, and after every game with -ratinginterval 1.
        EXPECT_EQ(run.Lines.filter(QRegularExpression(QStringLiteral("^Engine +Games"))).size(),
                  c.args.contains(u"-ratinginterval") ? 2 : 1);
    }
}

// Each opening of the file is played twice, the colours swapped, in the file's order; two games
// at once may end in any order, and their pairs are still counted by opening.
TEST_F(MatchCli, RepeatPlaysEveryOpeningWithBothColours) {
    const QString epd = FDir.filePath(QStringLiteral("openings.epd"));
    const QStringList fens = {
        QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b"),
        QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/6P2/P1P1P3P/1C5C1/9/RNBAKABNR b"),
    };
    QFile file(epd);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((fens[0] + " bm h9g7;\nnot a position\n" + fens[1] + "\n").toUtf8());
    file.close();
    const TCliRun run = Run(QString(), {"-each", "depth=1", "-games", "4", "-repeat", "-maxmoves",
                                        "2", "-openings", "file=" + epd, "-concurrency", "2"});
    ASSERT_EQ(run.ExitCode, 0) << run.Lines.join(u'\n').toStdString();
    QList<TTags> games = ReadGames(PgnPath());
    ASSERT_EQ(games.size(), 4);
    std::sort(games.begin(), games.end(), [](const TTags& a, const TTags& b) {
        return a["Round"].toInt() < b["Round"].toInt();
    });
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(games[i]["Round"], QString::number(i + 1));
        EXPECT_EQ(games[i]["FEN"], fens[i / 2]);
        EXPECT_EQ(games[i]["Red"], i % 2 == 0 ? u"steady" : u"faulty");
    }
    // Four draws paired up: both pairs scored 1 point.
    EXPECT_EQ(
        run.Lines.filter(QStringLiteral("pairs 0/0.5/1/1.5/2 points for steady: 0 0 2 0 0")).size(),
        1)
        << run.Lines.join(u'\n').toStdString();
}

// A book's lines are played with both colours under -repeat, each pair its own line; without
// -openings the shipped book opens the games, and "-openings none" starts them all from the start.
TEST_F(MatchCli, BookOpeningsPairedAndByDefault) {
    const QString book = FDir.filePath(QStringLiteral("lines.obk"));
    MakeBook(book, {{KeysOf(kStart).Own, "h2e2", 3},
                    {KeysOf(kStart).Own, "h0g2", 1},
                    {KeysOf(kAfterCannon).Own, "h9g7", 1}});
    const QStringList common{"-each", "depth=1", "-maxmoves", "1", "-games", "4", "-repeat"};
    {
        const TCliRun run = Run(QString(), common + QStringList{"-openings", "book=" + book});
        ASSERT_EQ(run.ExitCode, 0) << run.Lines.join(u'\n').toStdString();
        const QStringList lines = ReadBookMoves(PgnPath());
        const QStringList expected{QStringLiteral("1. 炮二平五 马８进７"), QStringLiteral("1. 马二进三")};
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], lines[1]);
        EXPECT_EQ(lines[2], lines[3]);
        EXPECT_NE(lines[0], lines[2]);
        EXPECT_TRUE(expected.contains(lines[0]) && expected.contains(lines[2]))
            << lines.join(u'|').toStdString();
        EXPECT_EQ(ReadGames(PgnPath())[1]["Red"], u"faulty");
    }
    {
        const TCliRun run = Run(QString(), common);
        ASSERT_EQ(run.ExitCode, 0) << run.Lines.join(u'\n').toStdString();
        const QStringList lines = ReadBookMoves(PgnPath());
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], lines[1]);
        EXPECT_NE(lines[0], lines[2]);
        EXPECT_FALSE(lines[0].isEmpty());
    }
    {
        const TCliRun run = Run(QString(), common + QStringList{"-openings", "none"});
        ASSERT_EQ(run.ExitCode, 0) << run.Lines.join(u'\n').toStdString();
        EXPECT_EQ(ReadBookMoves(PgnPath()), QStringList(4, QString()));
        for (const TTags& game : ReadGames(PgnPath()))
            EXPECT_EQ(game["PlyCount"], u"2");
    }
}

// The games of a PGN file are openings, each played for its first `plies` moves, which the record
// marks as the book's.
TEST_F(MatchCli, PgnOpeningsGiveTheirFirstMoves) {
    const QString openings = FDir.filePath(QStringLiteral("openings.pgn"));
    QFile file(openings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[Game \"Chinese Chess\"]\n[Result \"*\"]\n\n"
                              "1. 炮二平五 马８进７\n2. 马二进三 *\n\n"
                              "[Game \"Chinese Chess\"]\n[Result \"*\"]\n\n"
                              "1. 相三进五 卒７进１ *\n")
                   .toUtf8());
    file.close();
    const TCliRun run = Run(QString(), {"-each", "depth=1", "-games", "2", "-maxmoves", "1",
                                        "-openings", "file=" + openings, "plies=2"});
    ASSERT_EQ(run.ExitCode, 0) << run.Lines.join(u'\n').toStdString();
    QFile out(PgnPath());
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(out.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("1. 炮二平五 马８进７ {book}\n2. ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1. 相三进五 卒７进１ {book}\n2. ")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("马二进三 {book}")));
}

// Three engines: every two meet in a round robin, the first meets each other in a gauntlet;
// each pairing plays both colours, and each engine's row counts all its games.
TEST_F(MatchCli, TournamentsPairTheEngines) {
    const struct {
        const char* kind;
        QSet<QString> pairings; // "red-black"
        const char* faultyRow;
    } cases[] = {
        {"round-robin",
         {"a-b", "b-a", "a-c", "c-a", "b-c", "c-b"},
         "^b \\(crashes\\) +4 +0 +0 +4 "},
        {"gauntlet", {"a-b", "b-a", "a-c", "c-a"}, "^b \\(crashes\\) +2 +0 +0 +2 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const TCliRun run = RunCli(QStringLiteral("match"),
                                   {"-engine",
                                    "cmd=" + kTestEngine,
                                    "name=a",
                                    "-engine",
                                    "cmd=" + kTestEngine + " --die-in-search",
                                    "name=b (crashes)",
                                    "-engine",
                                    "cmd=" + kTestEngine,
                                    "name=c",
                                    "-each",
                                    "depth=1",
                                    "-games",
                                    "2",
                                    "-maxmoves",
                                    "2",
                                    "-recover",
                                    "-tournament",
                                    c.kind,
                                    "-pgnout",
                                    PgnPath()},
                                   60000);
        ASSERT_EQ(run.ExitCode, 0) << run.Lines.join(u'\n').toStdString();
        QSet<QString> pairings;
        const QList<TTags> games = ReadGames(PgnPath());
        for (const TTags& game : games) {
            pairings.insert(game["Red"].left(1) + u'-' + game["Black"].left(1));
            const bool faultyInGame =
                game["Red"].startsWith(u'b') || game["Black"].startsWith(u'b');
            EXPECT_EQ(game["Termination"], faultyInGame ? u"crash" : u"max-moves");
        }
        EXPECT_EQ(games.size(), c.pairings.size());
        EXPECT_EQ(pairings, c.pairings);
        EXPECT_EQ(run.Lines.filter(QRegularExpression(QString::fromLatin1(c.faultyRow))).size(), 1)
            << run.Lines.join(u'\n').toStdString();
    }
}

// With paired games each pairing of a tournament gets its pair counts and pentanomial Elo: the
// crashing engine loses both games of its pairs, the others draw theirs.
TEST_F(MatchCli, TournamentPairingsGetTheirPairCounts) {
    const TCliRun run = RunCli(QStringLiteral("match"),
                               {"-engine", "cmd=" + kTestEngine, "name=a", "-engine",
                                "cmd=" + kTestEngine + " --die-in-search", "name=b", "-engine",
                                "cmd=" + kTestEngine, "name=c", "-each", "depth=1", "-games", "2",
                                "-repeat", "-maxmoves", "2", "-recover", "-openings", "none"},
                               60000);
    ASSERT_EQ(run.ExitCode, 0) << run.Lines.join(u'\n').toStdString();
    const char* rows[] = {"^a - b +1 +\\+inf +0 0 0 0 1$", "^a - c +1 +\\+0\\.0 .* 0 0 1 0 0$",
                          "^b - c +1 +-inf +1 0 0 0 0$"};
    for (const char* row : rows)
        EXPECT_EQ(run.Lines.filter(QRegularExpression(QString::fromLatin1(row))).size(), 1)
            << row << "\n"
            << run.Lines.join(u'\n').toStdString();
}

TEST(MatchCliReal, DeeperEngineWinsAndEveryGameEndsWithAReason) {
    const QString engine =
        QStandardPaths::findExecutable(QStringLiteral("fairy-stockfish"),
                                       {QStringLiteral("/usr/games"), QStringLiteral("/usr/bin")});
    if (engine.isEmpty())
        GTEST_FAIL() << "fairy-stockfish is not installed (scripts/setup.sh installs it)";
    QTemporaryDir dir;
    const QString pgn = dir.filePath(QStringLiteral("real.pgn"));
    const TCliRun run = RunCli(QStringLiteral("match"),
                               {"-engine", "cmd=" + engine, "name=deep", "depth=4", "-engine",
                                "cmd=" + engine, "name=shallow", "depth=1", "-games", "4",
                                "-repeat", "-concurrency", "2", "-pgnout", pgn},
                               240000);
    ASSERT_EQ(run.ExitCode, 0) << run.Lines.join(u'\n').toStdString();
    const QList<TTags> games = ReadGames(pgn);
    ASSERT_EQ(games.size(), 4);
    double deepPoints = 0;
    for (const TTags& game : games) {
        const QString result = game["Result"];
        ASSERT_TRUE(result == u"1-0" || result == u"0-1" || result == u"1/2-1/2")
            << result.toStdString();
        EXPECT_FALSE(game["Termination"].isEmpty());
        EXPECT_FALSE(QStringList({"crash", "time", "illegal-move"}).contains(game["Termination"]));
        const bool deepRed = game["Red"] == u"deep";
        deepPoints += result == u"1/2-1/2" ? 0.5 : (result == u"1-0") == deepRed ? 1 : 0;
    }
    EXPECT_GT(deepPoints, 2);
    const QStringList deepRow = run.Lines.filter(QRegularExpression(QStringLiteral("^deep +4 ")));
    ASSERT_EQ(deepRow.size(), 1) << run.Lines.join(u'\n').toStdString();
}

} // namespace
