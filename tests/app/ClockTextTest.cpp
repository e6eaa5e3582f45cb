/*
 * Checks the clock's two texts for fixed instants, so the result does not depend on when or where
 * the test runs. Each case gives an instant in UTC and a local zone, and expects a date line and a
 * line of three times, with no leading zeros in either.
 */
#include "app/ClockText.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

struct ClockCase {
    const char *name;
    QDateTime instant; // in UTC
    // Decides the date alone: at 02:00 GMT on 12 January, Los Angeles still shows the 11th, while
    // the three times stay those of their own zones.
    const char *localZone;
    const char *date;
    // CET and ET follow summer time under unchanged names. On 15 March 2026 New York has already
    // switched and Prague has not, so 12:00 GMT is 13:0:0 and 8:0:0.
    const char *times;
};

QDateTime utc(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

TEST(ClockLine, FormatsDateAndThreeZones) {
    const ClockCase cases[] = {
        {"winter, single digits", utc(2006, 1, 12, 8, 5, 3), "Europe/Prague", "Datum: 12-1-2006",
         "CET: 9:5:3. - GMT: 8:5:3. - ET: 3:5:3."},
        {"winter afternoon", utc(2006, 1, 12, 13, 30, 0), "Europe/Prague", "Datum: 12-1-2006",
         "CET: 14:30:0. - GMT: 13:30:0. - ET: 8:30:0."},
        {"hour wraps around midnight", utc(2006, 1, 11, 23, 30, 0), "Europe/Prague",
         "Datum: 12-1-2006", "CET: 0:30:0. - GMT: 23:30:0. - ET: 18:30:0."},
        {"summer time on both sides", utc(2006, 7, 12, 12, 30, 0), "Europe/Prague",
         "Datum: 12-7-2006", "CET: 14:30:0. - GMT: 12:30:0. - ET: 8:30:0."},
        {"New York already on summer time, Europe not yet", utc(2026, 3, 15, 12, 0, 0),
         "Europe/Prague", "Datum: 15-3-2026", "CET: 13:0:0. - GMT: 12:0:0. - ET: 8:0:0."},
        {"day first, then month", utc(2006, 2, 1, 10, 0, 0), "Europe/Prague", "Datum: 1-2-2006",
         "CET: 11:0:0. - GMT: 10:0:0. - ET: 5:0:0."},
        {"date is the local one, not the zones'", utc(2006, 1, 12, 2, 0, 0), "America/Los_Angeles",
         "Datum: 11-1-2006", "CET: 3:0:0. - GMT: 2:0:0. - ET: 21:0:0."},
    };
    for (const ClockCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ClockLine line = clockLineAt(c.instant, QTimeZone(c.localZone));
        EXPECT_EQ(line.date.toStdString(), c.date);
        EXPECT_EQ(line.times.toStdString(), c.times);
    }
}

} // namespace
} // namespace vantreel
