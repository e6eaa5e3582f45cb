/*
 * Checks that feedDateOf reads the two date forms used in feeds, turns them into UTC seconds and
 * gives no value for other text. A single table pairs each text with its moment, built by a small
 * helper.
 */
#include "common/InternetDates.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

using namespace std::chrono;

// Returns an optional so that the result can stand in the table beside the empty {}.
std::optional<sys_seconds> utc(int y, int m, int d, int h, int min, int s = 0) {
    return sys_days(year(y) / m / d) + hours(h) + minutes(min) + seconds(s);
}

TEST(FeedDates, ReadsRfc822AndIso8601DatesAndNothingElse) {
    // The offset is subtracted: 10:00 +0100 is 09:00 UTC, and 08:15:59 -0530 is 13:45:59. A date
    // without a zone is refused, as its moment is unknown. The year 98 is read as 1998 and 27 as
    // 2027. Fractions of a second are dropped, and a leap second, 23:59:60, becomes 23:59:59.
    const struct {
        const char *text;
        std::optional<sys_seconds> moment;
    } cases[] = {
        // RFC 822 / 2822
        {"Thu, 12 Jan 2006 10:00:00 +0100", utc(2006, 1, 12, 9, 0)},
        {"Fri, 1 Jan 2027 13:30:00 GMT", utc(2027, 1, 1, 13, 30)},
        {"1 Jan 2027 13:30 UT", utc(2027, 1, 1, 13, 30)},
        {"  Sat, 02 jan 27 08:15:59 -0530 ", utc(2027, 1, 2, 13, 45, 59)},
        {"Thu, 31 Dec 98 23:00:00 EST", utc(1999, 1, 1, 4, 0)},
        {"Fri, 01 Jan 2027 00:10:00 PDT", utc(2027, 1, 1, 7, 10)},
        {"Fri, 01 Jan 2027 00:10:00 z", utc(2027, 1, 1, 0, 10)},
        {"Fri, 01 Jan 2027 00:10:00", {}},
        {"Fri, 01 Jan 2027 00:10:00 CET", {}},
        {"Fri, 01 Jan 2027 00:10:00 +01", {}},
        {"Fri, 30 Feb 2027 00:10:00 GMT", {}},
        {"Fri, 01 Foo 2027 00:10:00 GMT", {}},
        {"Fri, 01 Jan 2027 24:00:00 GMT", {}},
        {"Fri, 01 Jan 2027 GMT", {}},
        {"Fri 01 Jan 2027 10:00:00 GMT", {}},
        {"Fri, 01 Jan 2027 10:00:00 GMT trailing", {}},
        // RFC 3339 / ISO 8601
        {"2027-01-02T09:30:00Z", utc(2027, 1, 2, 9, 30)},
        {"2027-01-02t09:30:00.123456789012345678901234z", utc(2027, 1, 2, 9, 30)},
        {"2027-01-02 09:30:00+01:00", utc(2027, 1, 2, 8, 30)},
        {"2027-01-02T09:30-0230", utc(2027, 1, 2, 12, 0)},
        {"2026-12-31T23:59:60Z", utc(2026, 12, 31, 23, 59, 59)},
        {"2027-01-02T09:30:00", {}},
        {"2027-01-02", {}},
        {"2027-02-29T09:30:00Z", {}},
        {"2027-1-2T09:30:00Z", {}},
        {"2027-01-02T09:30:00.Z", {}},
        {"2027-01-02T09:30:00+25:00", {}},
        // neither
        {"", {}},
        {"yesterday", {}},
        {"12/01/2006", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(feedDateOf(c.text), c.moment);
    }
}

} // namespace
} // namespace vantreel
