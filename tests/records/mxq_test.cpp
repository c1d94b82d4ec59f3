#include "qt_printers.h"
#include "records/mxq_reader.h"
#include "records/record_loader.h"
#include "records_test_util.h"

#include <QStringEncoder>
#include <vector>

namespace {

// An MXQ record file: each text as one length byte and its GB bytes.
QByteArray Mxq(const std::vector<QString>& records) {
    QByteArray bytes;
    QStringEncoder encoder("GB18030");
    for (const QString& record : records) {
        const QByteArray text = encoder.encode(record);
        bytes += char(text.size());
        bytes += text;
    }
    return bytes;
}

// Site, date and event line, then the moves between the markers.
QByteArray Game(const QString& event, const std::vector<QString>& moves) {
    std::vector<QString> records = {QStringLiteral("弈天"), QStringLiteral("2008-01-02"), event,
                                    QStringLiteral("Moves")};
    records.insert(records.end(), moves.begin(), moves.end());
    records.push_back(QStringLiteral("Ends"));
    return Mxq(records);
}

// h2e2, h9g7, h0g2 in the grid form.
const std::vector<QString> kThreeMoves = {QStringLiteral("7C-4C"), QStringLiteral("7J-6H"),
                                          QStringLiteral("7A-6C")};

struct TEventCase {
    const char* event;
    const char* red;
    const char* black;
    const char* result;
};

void PrintTo(const TEventCase& c, std::ostream* out) {
    *out << c.event;
}

class EventLine : public testing::TestWithParam<TEventCase> {};

TEST_P(EventLine, NamesThePlayersAndTheResult) {
    const TEventCase& c = GetParam();
    TccPosition game;
    const TRecordLoad load = LoadMxqBytes(Game(QString::fromUtf8(c.event), kThreeMoves), {}, game);
    ASSERT_TRUE(load.Ok);
    EXPECT_EQ(game.m_Event, c.event);
    EXPECT_EQ(game.m_Red, c.red);
    EXPECT_EQ(game.m_Black, c.black);
    EXPECT_EQ(game.m_Result, c.result);
    EXPECT_EQ(game.m_Site, "弈天");
    EXPECT_EQ(game.m_Date, "2008-01-02");
}

INSTANTIATE_TEST_SUITE_P(Events, EventLine,
                         testing::Values(TEventCase{"甲-胜-乙", "甲", "乙", "1-0"},
                                         TEventCase{"甲-负-乙", "甲", "乙", "0-1"},
                                         TEventCase{"甲-和-乙", "甲", "乙", "1/2-1/2"},
                                         TEventCase{"甲-平-乙", "甲", "乙", "*"},
                                         TEventCase{"甲-胜-乙-丙", "甲", "乙-丙", "1-0"},
                                         TEventCase{"甲胜乙", "", "", "*"},
                                         TEventCase{"甲-胜", "", "", "*"}));

struct TMovesCase {
    const char* name;
    QByteArray bytes;
    bool ok;
    const char* coords;
    int cutPly;
};

void PrintTo(const TMovesCase& c, std::ostream* out) {
    *out << c.name;
}

class MxqMoves : public testing::TestWithParam<TMovesCase> {};

TEST_P(MxqMoves, ReadsTheMovesBetweenTheMarkersWhileLegal) {
    const TMovesCase& c = GetParam();
    TccPosition game;
    const TRecordLoad load = LoadMxqBytes(c.bytes, QStringLiteral("g.mxq"), game);
    EXPECT_EQ(load.Ok, c.ok);
    EXPECT_EQ(Coords(game), c.coords);
    EXPECT_EQ(load.CutPly, c.cutPly);
    if (!c.ok) {
        EXPECT_EQ(load.Error, QStringLiteral("文件(g.mxq)不是有效的mxq文件,或者着法列表为空。"));
    }
}

QByteArray WithEmptyRecordBetweenMoves() {
    QByteArray bytes = Game(QStringLiteral("甲-胜-乙"), kThreeMoves);
    const qsizetype second = bytes.indexOf("7J-6H") - 1;
    bytes.insert(second, '\0');
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Records, MxqMoves,
    testing::Values(
        TMovesCase{"ThreeMoves", Game(QStringLiteral("甲-胜-乙"), kThreeMoves), true,
                   "h2e2 h9g7 h0g2", 0},
        TMovesCase{"MarkersInAnyCase",
                   Mxq({QStringLiteral("s"), QStringLiteral("d"), QStringLiteral("e"),
                        QStringLiteral("MOVES"), QStringLiteral("7C-4C"), QStringLiteral("ends")}),
                   true, "h2e2", 0},
        TMovesCase{"EmptyRecordIsSkipped", WithEmptyRecordBetweenMoves(), true, "h2e2 h9g7 h0g2",
                   0},
        TMovesCase{"NoMovesBetweenMarkers", Game(QStringLiteral("甲-胜-乙"), {}), false, "", 0},
        TMovesCase{"EndsBeforeMoves",
                   Mxq({QStringLiteral("s"), QStringLiteral("d"), QStringLiteral("e"),
                        QStringLiteral("Ends"), QStringLiteral("7C-4C"), QStringLiteral("Moves")}),
                   false, "", 0},
        TMovesCase{"NoEnds",
                   Mxq({QStringLiteral("s"), QStringLiteral("d"), QStringLiteral("e"),
                        QStringLiteral("Moves"), QStringLiteral("7C-4C")}),
                   false, "", 0},
        TMovesCase{
            "IllegalThirdMove",
            Game(QStringLiteral("甲-胜-乙"), {QStringLiteral("7C-4C"), QStringLiteral("7J-6H"),
                                              QStringLiteral("7A-7E"), QStringLiteral("1A-2C")}),
            true, "h2e2 h9g7", 3},
        TMovesCase{
            "UnreadableSecondMove",
            Game(QStringLiteral("甲-胜-乙"), {QStringLiteral("7C-4C"), QStringLiteral("9Z-9Z")}),
            true, "h2e2", 2},
        TMovesCase{"BlackPieceFirst", Game(QStringLiteral("甲-胜-乙"), {QStringLiteral("7J-6H")}),
                   false, "", 1},
        TMovesCase{"Empty", QByteArray(), false, "", 0},
        TMovesCase{"CutShort", Game(QStringLiteral("甲-胜-乙"), kThreeMoves).chopped(3), false, "",
                   0}),
    [](const testing::TestParamInfo<TMovesCase>& info) { return std::string(info.param.name); });

TEST(MxqRecords, ALengthBeyondTheEndKeepsTheBytesThatAreThere) {
    QByteArray bytes = Mxq({QStringLiteral("abc")});
    bytes += char(200);
    bytes += "de";
    EXPECT_EQ(TccMxq::Records(bytes), (std::vector<std::string>{"abc", "de"}));
}

} // namespace
