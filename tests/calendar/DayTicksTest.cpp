/*
 * Checks how clock times become minutes since midnight, and how a list of panel rows becomes
 * ticks, one for each row with such a time.
 */
#include "calendar/DayTicks.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

TEST(MinuteOfDay, ReadsClockTimesOnly) {
    // "8:30" is 8 * 60 + 30 = 510. The day's end, 24:00, still counts as 1440, but 24:01 does not.
    // Minutes need two digits, and a leading blank is refused.
    const struct {
        const char *time;
        std::optional<int> minute;
    } cases[] = {
        {"00:00", 0},      {"8:30", 510},   {"13:30", 810},    {"23:59", 1439}, {"24:00", 1440},
        {"13:30:00", 810}, {"24:01", {}},   {"25:00", {}},     {"99:00", {}},   {"04:60", {}},
        {"-1:00", {}},     {"1330", {}},    {"", {}},          {":30", {}},     {"13:3", {}},
        {"13:3x", {}},     {"All Day", {}}, {"Tentative", {}}, {"123:00", {}},  {" 8:30", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(minuteOfDayOf(c.time), c.minute);
    }
}

TEST(DayTicks, OnePerRowWithAClockTimeInRowOrder) {
    const ListRows rows{
        {"1/12/2006", {"13:30", "US", "Retail Sales", "0.5%", "0.3%"}},
        {"1/12/2006", {"Tentative", "EU", "Summit", "", ""}},
        {"1/12/2006", {"08:00", "UK", "GDP", "1", "2"}},
        {"1/12/2006", {"13:30", "EU"}},
    };
    // A tick's first number is its row's index, so 2 follows 0 where "Tentative" is skipped.
    // Missing sub-items become empty texts.
    EXPECT_EQ(dayTicksOf(rows),
              (std::vector<DayTick>{{0, 810, "US", "Retail Sales", "0.5%", "0.3%"},
                                    {2, 480, "UK", "GDP", "1", "2"},
                                    {3, 810, "EU", "", "", ""}}));
}

} // namespace
} // namespace vantreel
