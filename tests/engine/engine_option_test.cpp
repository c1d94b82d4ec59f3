#include "engine/engine_option_set.h"
#include "engine/protocol_driver.h"
#include "qt_printers.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The option lines Fairy-Stockfish sends in answer to "uci", as captured from it.
QStringList FairyOptionLines() {
    QFile file(QStringLiteral(TESSALY_SOURCE_DIR "/tests/engine/fixtures/fairy_options.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

std::optional<TEngineOption> FairyOption(const QString& name) {
    for (const QString& line : FairyOptionLines()) {
        std::optional<TEngineOption> option = TEngineOption::Parse(line);
        if (option && option->Name == name)
            return option;
    }
    return std::nullopt;
}

TEngineOption Declared(const char* line) {
    return TEngineOption::Parse(QString::fromUtf8(line)).value();
}

} // namespace

TEST(EngineOptionTest, EveryRealOptionLineIsRead) {
    const QStringList lines = FairyOptionLines();
    ASSERT_EQ(lines.size(), 25) << "the captured fixture";
    for (const QString& line : lines)
        EXPECT_TRUE(TEngineOption::Parse(line).has_value()) << line.toStdString();
}

TEST(EngineOptionTest, EachTypeIsReadWithItsDefaultRangeAndValues) {
    using T = TEngineOptionType;
    struct TCase {
        const char* name;
        T type;
        const char* defaultValue;
        qint64 min, max;
        QStringList vars;
    };
    const TCase cases[] = {
        {"Threads", T::Spin, "1", 1, 512, {}},
        {"Contempt", T::Spin, "24", -100, 100, {}},
        {"Hash", T::Spin, "16", 1, 131072, {}},
        {"Ponder", T::Check, "false", 0, 0, {}},
        {"Syzygy50MoveRule", T::Check, "true", 0, 0, {}},
        {"Analysis Contempt", T::Combo, "Both", 0, 0, {"Both", "Off", "White", "Black"}},
        {"Protocol", T::Combo, "uci", 0, 0, {"uci", "usi", "ucci", "xboard"}},
        {"Clear Hash", T::Button, "", 0, 0, {}},
        {"Debug Log File", T::String, "", 0, 0, {}}, // "default " and nothing after it
        {"SyzygyPath", T::String, "", 0, 0, {}},     // "<empty>"
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TEngineOption> option = FairyOption(QString::fromUtf8(c.name));
        ASSERT_TRUE(option.has_value());
        EXPECT_EQ(option->Type, c.type);
        EXPECT_EQ(option->Default, QString::fromUtf8(c.defaultValue));
        EXPECT_EQ(option->Min, c.min);
        EXPECT_EQ(option->Max, c.max);
        EXPECT_EQ(option->Vars, c.vars);
    }
    const std::optional<TEngineOption> variant = FairyOption(QStringLiteral("UCI_Variant"));
    ASSERT_TRUE(variant.has_value());
    EXPECT_EQ(variant->Vars.size(), 77);
    EXPECT_EQ(variant->Vars.last(), QStringLiteral("xiangqi"));
    EXPECT_EQ(variant->Default, QStringLiteral("chess"));
}

TEST(EngineOptionTest, OtherAndBrokenLinesAreNoOptions) {
    for (const char* line : {
             "id name Fairy-Stockfish 11.1 LB 64",
             "option name Threads",                              // no type
             "option name Threads type dial default 1",          // unknown type
             "option name Hash type spin default 16",            // no range
             "option name Hash type spin default x min 1 max 9", // default not a number
             "option name Hash type spin default 5 min 9 max 1", // empty range
             "option type spin default 1 min 1 max 2",           // no name
         })
        EXPECT_FALSE(TEngineOption::Parse(QString::fromUtf8(line)).has_value()) << line;

    const TEngineOption spaced =
        Declared("option  name Book  File type string default my   book.bin ");
    EXPECT_EQ(spaced.Name, QStringLiteral("Book File"));
    EXPECT_EQ(spaced.Default, QStringLiteral("my   book.bin")) << "a string keeps its blanks";
}

TEST(EngineOptionTest, ValuesAreSentAsDeclaredClampedOrRefused) {
    const TEngineOption threads = Declared("option name Threads type spin default 1 min 1 max 512");
    const TEngineOption ponder = Declared("option name Ponder type check default false");
    const TEngineOption combo =
        Declared("option name Analysis Contempt type combo default Both var Both var Off");
    const TEngineOption text = Declared("option name SyzygyPath type string default <empty>");
    const TEngineOption button = Declared("option name Clear Hash type button");
    struct TCase {
        const TEngineOption& option;
        QString value;
        std::optional<QString> sent;
    };
    const TCase cases[] = {
        {threads, QStringLiteral("2"), QStringLiteral("2")},
        {threads, QStringLiteral(" 64 "), QStringLiteral("64")},
        {threads, QStringLiteral("0"), QStringLiteral("1")},        // below the range
        {threads, QStringLiteral("100000"), QStringLiteral("512")}, // above it
        {threads, QStringLiteral("-99999999999"), QStringLiteral("1")},
        {threads, QStringLiteral("two"), std::nullopt},
        {threads, QStringLiteral("2.5"), std::nullopt},
        {ponder, QStringLiteral("TRUE"), QStringLiteral("true")},
        {ponder, QStringLiteral("false"), QStringLiteral("false")},
        {ponder, QStringLiteral("yes"), std::nullopt},
        {combo, QStringLiteral("off"), QStringLiteral("Off")}, // spelt as declared
        {combo, QStringLiteral("White"), std::nullopt},        // not offered
        {text, QStringLiteral("/tables/a b"), QStringLiteral("/tables/a b")},
        {text, QStringLiteral("x\nquit"), std::nullopt}, // a second command
        {text, QStringLiteral("x\rgo infinite"), std::nullopt},
        {threads, QStringLiteral("2\nquit"), std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const TOptionValueCheck check = CheckOptionValue(c.option, c.value);
        EXPECT_EQ(check.Value, c.sent);
        EXPECT_EQ(check.Error.isEmpty(), c.sent.has_value());
    }
    EXPECT_TRUE(CheckOptionValue(text, QString()).Value->isEmpty());
    EXPECT_FALSE(CheckOptionValue(text, QString()).Value->isNull()) << "null marks a button";
    EXPECT_TRUE(CheckOptionValue(button, QString()).Value->isNull());

    TEngineOption injected = threads;
    injected.Name = QStringLiteral("Threads value 1\nquit");
    EXPECT_FALSE(CheckOptionValue(injected, QStringLiteral("2")).Value.has_value());
}

TEST(EngineOptionSetTest, StoredValuesAreLaidOverTheDeclarations) {
    const TEngineOptionSet options(FairyOptionLines(),
                                   {
                                       {QStringLiteral("threads"), "4"},
                                       {QStringLiteral("Hash"), "99999999"},
                                       {QStringLiteral("MultiPV"), "3"},
                                       {QStringLiteral("Ponder"), "true"},
                                       {QStringLiteral("Gone"), "1"},
                                       {QStringLiteral("Protocol"), "xboard"},
                                       {QStringLiteral("Analysis Contempt"), "Sideways"},
                                   });
    ASSERT_EQ(options.Entries().size(), 25);
    const auto value = [&](const char* name) {
        return options.Entries()[options.IndexOf(QString::fromUtf8(name))].Value;
    };
    EXPECT_EQ(value("Threads"), QStringLiteral("4")) << "names ignore case";
    EXPECT_EQ(value("Hash"), QStringLiteral("131072")) << "held to the range";
    EXPECT_EQ(value("Analysis Contempt"), QStringLiteral("Both")) << "no longer offered";
    for (const char* managed : {"MultiPV", "Ponder", "UCI_Variant", "Protocol"}) {
        SCOPED_TRACE(managed);
        const TEngineOptionSet::TEntry& entry =
            options.Entries()[options.IndexOf(QString::fromUtf8(managed))];
        EXPECT_TRUE(entry.Managed);
        EXPECT_EQ(entry.Value, entry.Option.Default) << "a stored value never reaches it";
    }
    const QMap<QString, QString> expected = {{QStringLiteral("Hash"), QStringLiteral("131072")},
                                             {QStringLiteral("Threads"), QStringLiteral("4")}};
    EXPECT_EQ(options.ChangedValues(), expected);
    EXPECT_EQ(options.IndexOf(QStringLiteral("Gone")), -1);
}

TEST(EngineOptionSetTest, EditingRefusesManagedOptionsAndReportsChanges) {
    const TEngineOptionSet before(FairyOptionLines(), {{QStringLiteral("Hash"), "64"}});
    TEngineOptionSet edited = before;
    const int multiPv = edited.IndexOf(QStringLiteral("MultiPV"));
    EXPECT_FALSE(edited.SetValue(multiPv, QStringLiteral("3")).isEmpty());
    EXPECT_FALSE(edited.SetValue(edited.IndexOf(QStringLiteral("Clear Hash")), {}).isEmpty());
    EXPECT_FALSE(edited.SetValue(-1, QStringLiteral("1")).isEmpty());
    EXPECT_FALSE(edited.SetValue(edited.IndexOf(QStringLiteral("Threads")), "x").isEmpty());
    EXPECT_TRUE(edited.SetValue(edited.IndexOf(QStringLiteral("Threads")), "2").isEmpty());
    EXPECT_TRUE(edited.SetValue(edited.IndexOf(QStringLiteral("Hash")), "16").isEmpty());

    // The program's own values are shown, never stored or sent.
    edited.SetManagedValue(QStringLiteral("uci_variant"), QStringLiteral("xiangqi"));
    edited.SetManagedValue(QStringLiteral("MultiPV"), QStringLiteral("many"));
    edited.SetManagedValue(QStringLiteral("Skill Level"), QStringLiteral("3"));
    const auto value = [&](const char* name) {
        return edited.Entries()[edited.IndexOf(QString::fromUtf8(name))].Value;
    };
    EXPECT_EQ(value("UCI_Variant"), QStringLiteral("xiangqi"));
    EXPECT_EQ(value("MultiPV"), QStringLiteral("1"));
    EXPECT_EQ(value("Skill Level"), QStringLiteral("20")) << "not the program's";

    const QMap<QString, QString> differences = {{QStringLiteral("Hash"), QStringLiteral("16")},
                                                {QStringLiteral("Threads"), QStringLiteral("2")}};
    EXPECT_EQ(edited.DifferencesFrom(before), differences) << "a default sent back counts";
    const QMap<QString, QString> stored = {{QStringLiteral("Threads"), QStringLiteral("2")}};
    EXPECT_EQ(edited.ChangedValues(), stored) << "a default is not stored";
}

TEST(EngineOptionSetTest, AButtonGoesOutWithoutAValue) {
    struct TSink : TEngineLineSink {
        void SendLine(const QString& line) override { sent << line; }
        QStringList sent;
    } sink;
    TProtocolDriver driver(sink);
    driver.SetOption(QStringLiteral("Clear Hash"), QString(), true);
    driver.SetOption(QStringLiteral("SyzygyPath"), QStringLiteral(""), true);
    driver.ProtocolStep({QStringLiteral("uciok")});
    EXPECT_EQ(sink.sent, (QStringList{QStringLiteral("setoption name Clear Hash"),
                                      QStringLiteral("setoption name SyzygyPath value "),
                                      QStringLiteral("isready")}));
}
