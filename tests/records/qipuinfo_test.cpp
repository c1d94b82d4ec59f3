#include "position/tcc_position.h"
#include "records/qipuinfo.h"

#include <gtest/gtest.h>

namespace {

using TResult = TQipuInfo::TResult;

TEST(QipuInfo, ResultTextsChooseTheirRadioButtonAndBack) {
    const struct {
        const char* text;
        TResult result;
        const char* written;
    } cases[] = {
        {"1-0", TResult::Win, "1-0"},          {"0-1", TResult::Lost, "0-1"},
        {"1/2-1/2", TResult::Draw, "1/2-1/2"}, {"*", TResult::Unknown, "*"},
        {"", TResult::Unknown, "*"},           {"1-0 ", TResult::Unknown, "*"},
    };
    for (const auto& c : cases) {
        TccPosition position;
        position.m_Result = c.text;
        const TQipuInfo info = TQipuInfo::FromPosition(position);
        EXPECT_EQ(info.Result, c.result) << c.text;
        info.ApplyTo(position);
        EXPECT_EQ(position.m_Result, c.written) << c.text;
    }
}

TEST(QipuInfo, EveryFieldGoesToItsOwnHeaderTrimmedAndTheMovesStay) {
    TccPosition position;
    ASSERT_TRUE(position.RecordMove(tcc::MoveCode(0xAA, 0xA7))); // h2e2
    TQipuInfo info = TQipuInfo::FromPosition(position);
    EXPECT_TRUE(info.Red.isEmpty());
    info.Event = QStringLiteral(" 全国赛 ");
    info.Date = QStringLiteral("2024.05.01");
    info.Round = QStringLiteral("3");
    info.Site = QStringLiteral("北京");
    info.Red = QStringLiteral("  张三  ");
    info.RedTeam = QStringLiteral("甲队");
    info.Black = QStringLiteral("\t李四");
    info.BlackTeam = QStringLiteral("乙队");
    info.Result = TResult::Draw;
    info.ApplyTo(position);
    EXPECT_EQ(position.m_Event, "全国赛");
    EXPECT_EQ(position.m_Date, "2024.05.01");
    EXPECT_EQ(position.m_Round, "3");
    EXPECT_EQ(position.m_Site, "北京");
    EXPECT_EQ(position.m_Red, "张三");
    EXPECT_EQ(position.m_RedTeam, "甲队");
    EXPECT_EQ(position.m_Black, "李四");
    EXPECT_EQ(position.m_BlackTeam, "乙队");
    EXPECT_EQ(position.m_Result, "1/2-1/2");
    EXPECT_EQ(position.LastIndex(), 1);

    const TQipuInfo back = TQipuInfo::FromPosition(position);
    EXPECT_EQ(back.Site, QStringLiteral("北京"));
    EXPECT_EQ(back.BlackTeam, QStringLiteral("乙队"));
    EXPECT_EQ(back.Result, TResult::Draw);
}

} // namespace
