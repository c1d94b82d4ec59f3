#include "game/clocktime.h"
#include "qt_printers.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

TEST(ClockTime, FormatsHoursMinutesSecondsAndTheTimeOver) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00:00"},     {3725000, "01:02:05"}, {360000000, "100:00:00"}, {999, "00:00:00"},
        {59999, "00:00:59"}, {-999, "00:00:00"},    {-1500, "-0:01"},         {-6000, "-0:06"},
        {-94000, "-1:34"},   {-754000, "-12:34"},   {-3725000, "-1:02:05"},
    };
    for (const auto& [milliseconds, text] : cases) {
        EXPECT_EQ(FormatClockTime(milliseconds), QString::fromLatin1(text)) << milliseconds;
    }
}

TEST(AdjustLeftTime, SplitsTimesAndReturnsOnlyCheckedSides) {
    TAdjustLeftTime values;
    values.Load(3725000, -1500);
    EXPECT_EQ(values.Side(0).Hours, 1);
    EXPECT_EQ(values.Side(0).Minutes, 2);
    EXPECT_EQ(values.Side(0).Seconds, 5);
    // A negative time is held to the editors' range.
    EXPECT_EQ(values.Side(1).Seconds, 0);
    EXPECT_FALSE(values.CanAccept());
    EXPECT_EQ(values.Result(0), -1);
    values.Side(1).Checked = true;
    values.Side(1).Minutes = 7;
    EXPECT_TRUE(values.CanAccept());
    EXPECT_EQ(values.Result(0), -1);
    EXPECT_EQ(values.Result(1), 7 * 60000);
    values.Load(99 * 3600000, 0);
    EXPECT_EQ(values.Side(0).Hours, TAdjustLeftTime::kMaxHours);
}

} // namespace
