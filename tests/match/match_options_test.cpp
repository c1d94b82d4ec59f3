#include "match/match_options.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchOptions, EngineCommandIsSplitWithoutAShell) {
    const struct {
        const char* command;
        bool ok;
        const char* program;
        QStringList arguments;
    } cases[] = {
        {"/usr/games/fairy-stockfish", true, "/usr/games/fairy-stockfish", {}},
        {"ssh host pikafish", true, "ssh", {"host", "pikafish"}},
        {"eng --book \"my book.obk\" 'a b' c\\ d",
         true,
         "eng",
         {"--book", "my book.obk", "a b", "c d"}},
        {"  spaced   out  ", true, "spaced", {"out"}},
        {"eng \"unclosed", false, "", {}},
        {"   ", false, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        QString program;
        QStringList arguments;
        ASSERT_EQ(SplitEngineCommand(QString::fromUtf8(c.command), program, arguments), c.ok);
        if (c.ok) {
            EXPECT_EQ(program, QString::fromUtf8(c.program));
            EXPECT_EQ(arguments, c.arguments);
        }
    }
}

TMatchOptions Parse(const QStringList& args, QString* error = nullptr) {
    TMatchOptions options;
    QString message;
    EXPECT_TRUE(ParseMatchOptions(args, options, message)) << message.toStdString();
    if (error)
        *error = message;
    return options;
}

TEST(MatchOptions, EnginesTakeTheirOwnAndTheSharedSettings) {
    const TMatchOptions options = Parse({"-engine",
                                         "cmd=a",
                                         "name=Deep",
                                         "depth=5",
                                         "option.Hash=64",
                                         "-engine",
                                         "cmd=\"b x\"",
                                         "proto=uci",
                                         "-each",
                                         "tc=40/2+1.5",
                                         "timemargin=50",
                                         "-games",
                                         "6",
                                         "-repeat",
                                         "-recover",
                                         "-maxmoves",
                                         "150",
                                         "-resign",
                                         "movecount=3",
                                         "score=800",
                                         "-draw",
                                         "movenumber=30",
                                         "movecount=6",
                                         "score=5",
                                         "-openings",
                                         "file=o.pgn",
                                         "plies=8",
                                         "order=random",
                                         "-pgnout",
                                         "out.pgn"});
    ASSERT_EQ(options.Engines.size(), 2);
    const TMatchEngineSpec& deep = options.Engines[0];
    EXPECT_EQ(deep.Name, u"Deep");
    EXPECT_EQ(deep.Limit.Depth, 5);
    EXPECT_EQ(deep.Options.size(), 1);
    EXPECT_EQ(deep.Options[0].first, u"Hash");
    EXPECT_TRUE(deep.Limit.Clock);
    EXPECT_EQ(deep.Limit.ClockMoves, 40);
    EXPECT_EQ(deep.Limit.BaseMs, 120000);
    EXPECT_EQ(deep.Limit.IncrementMs, 1500);
    EXPECT_EQ(deep.Limit.MarginMs, 50);
    EXPECT_EQ(deep.Limit.TagText(), u"40/120+1.5");
    const TMatchEngineSpec& other = options.Engines[1];
    EXPECT_EQ(other.Program, u"b x");
    EXPECT_EQ(other.Name, u"b x");
    EXPECT_EQ(other.Protocol, TEngineProtocol::Uci);
    EXPECT_EQ(other.Limit.Depth, 0);
    EXPECT_EQ(other.Limit.BaseMs, 120000);
    EXPECT_EQ(options.Games, 6);
    EXPECT_TRUE(options.Repeat && options.Recover);
    EXPECT_EQ(options.MaxMoves, 150);
    EXPECT_EQ(options.Adjudication, (TAdjudication{800, 3, 5, 6, 30}));
    EXPECT_EQ(options.Openings.File, u"o.pgn");
    EXPECT_EQ(options.Openings.Plies, 8);
    EXPECT_TRUE(options.Openings.Random);
    EXPECT_EQ(options.PgnOut, u"out.pgn");
}

TEST(MatchOptions, TimeControlForms) {
    const struct {
        const char* tc;
        int moves;
        qint64 base, increment;
    } cases[] = {{"1", 0, 60000, 0},
                 {"0.5+0.1", 0, 30000, 100},
                 {"1:30+2", 0, 90000, 2000},
                 {"20/3", 20, 180000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tc);
        const TMatchOptions options =
            Parse({"-each", QStringLiteral("tc=") + c.tc, "-engine", "cmd=a", "-engine", "cmd=b"});
        ASSERT_EQ(options.Engines.size(), 2);
        EXPECT_EQ(options.Engines[0].Limit.ClockMoves, c.moves);
        EXPECT_EQ(options.Engines[0].Limit.BaseMs, c.base);
        EXPECT_EQ(options.Engines[0].Limit.IncrementMs, c.increment);
    }
    // The same program twice gets names that tell them apart.
    const TMatchOptions same =
        Parse({"-each", "depth=1", "-engine", "cmd=/x/eng", "-engine", "cmd=/x/eng"});
    EXPECT_NE(same.Engines[0].Name, same.Engines[1].Name);
}

// A book with its depth, "none" for the start position, and nothing at all (the shipped book is
// then the caller's to choose).
TEST(MatchOptions, OpeningSources) {
    const struct {
        QStringList words;
        bool given;
        const char* book;
        int depth;
    } cases[] = {
        {{"book=lines.obk", "depth=12", "order=random"}, true, "lines.obk", 12},
        {{"book=lines.obk"}, true, "lines.obk", 8},
        {{"none"}, true, "", 8},
        {{}, false, "", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.join(u' ').toStdString());
        QStringList args{"-each", "depth=1", "-engine", "cmd=a", "-engine", "cmd=b"};
        if (c.given)
            args << "-openings" << c.words;
        const TMatchOptions options = Parse(args);
        EXPECT_EQ(options.OpeningsGiven, c.given);
        EXPECT_EQ(options.Openings.Book, QString::fromLatin1(c.book));
        EXPECT_EQ(options.Openings.Depth, c.depth);
        EXPECT_EQ(options.Openings.Random, c.words.contains(u"order=random"));
        EXPECT_TRUE(options.Openings.File.isEmpty());
    }
}

TEST(MatchOptions, RefusesWhatItCannotUse) {
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"-engine", "cmd=a", "depth=1"}, "two engines"},
        {{"-engine", "cmd=a", "depth=1", "-engine", "depth=1"}, "without cmd"},
        {{"-engine", "cmd=a", "-engine", "cmd=b", "depth=2"}, "no depth"},
        {{"-engine", "cmd=a", "tc=inf", "-engine", "cmd=b", "depth=2"}, "no depth"},
        {{"-each", "depth=0", "-engine", "cmd=a", "-engine", "cmd=b"}, "depth=0"},
        {{"-each", "tc=2/", "-engine", "cmd=a", "-engine", "cmd=b"}, "tc=2/"},
        {{"-each", "tc=-1", "-engine", "cmd=a", "-engine", "cmd=b"}, "tc=-1"},
        {{"-each", "colour=red", "-engine", "cmd=a", "-engine", "cmd=b"}, "colour"},
        {{"-games", "0"}, "-games"},
        {{"-openings", "plies=3"}, "file="},
        {{"-openings", "file=a.epd", "book=b.obk"}, "file=FILE or book=FILE"},
        {{"-openings", "file=a.epd", "depth=3"}, "depth= is for a book"},
        {{"-openings", "book=b.obk", "depth=-1"}, "depth=-1"},
        {{"-resign", "moves=3"}, "moves=3"},
        {{"-fast"}, "-fast"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        TMatchOptions options;
        QString error;
        EXPECT_FALSE(ParseMatchOptions(c.args, options, error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }
}

} // namespace
