/*
 * Checks the wording of the next-event label and of an alert's title and body. Events and the
 * current time are fixed values, so the results do not depend on the clock; nextEventOf picks the
 * event and nextEventText words it. Local times depend on the process-wide TZ variable, which a
 * guard object sets and puts back so that one case cannot affect the next.
 */
#include "app/CalendarTexts.h"

#include "tests/calendar/EventMaking.h"

#include <QByteArray>
#include <ctime>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

using namespace std::chrono;
using test::at;
using test::eventOf;

// The local zone for one test, back to the run's own afterwards.
class LocalZone {
public:
    // The old value is read before it is overwritten. The flag is needed because qgetenv gives an
    // empty array both for an unset variable and for an empty one.
    explicit LocalZone(const char *zone)
        : before(qgetenv("TZ")), hadOne(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        // Makes the C library take up the changed TZ at once.
        tzset();
    }
    ~LocalZone() {
        if (hadOne)
            qputenv("TZ", before);
        else
            qunsetenv("TZ");
        tzset();
    }
    // A copy would put the old zone back a second time, perhaps while another guard's zone is in
    // use.
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    QByteArray before;
    bool hadOne;
};

TEST(CalendarTexts, NextEventCountsDownAcrossMidnightTheWeekEndAndSummerTime) {
    const ImportedEvent nfp =
        eventOf("USD", "Non-Farm Employment Change", EventImpact::High, at(2027, 1, 8, 13, 30));
    const ImportedEvent sunday =
        eventOf("NZD", "Visitor Arrivals", EventImpact::Low, at(2027, 1, 10, 21, 45));
    // Europe's clocks move on 28 March 2027; the label's GMT, and so its wait, do not.
    const ImportedEvent ifo =
        eventOf("EUR", "German Ifo", EventImpact::None, at(2027, 3, 29, 8, 0));
    // Out of time order on purpose: Sunday's event stands before Friday's, so taking the first
    // future entry in the list would fail.
    const std::vector<const ImportedEvent *> events{&sunday, &nfp, &ifo};
    const LocalZone prague("Europe/Prague");
    // The waits run from now to the event: from 13:31 on the 8th to 21:45 on the 10th is 2 d 8 h
    // 14 min. At 13:29:01 only 59 seconds remain, shown as 1 min rather than 0.
    const struct {
        const char *name;
        sys_seconds now;
        const char *text;
    } cases[] = {
        {"same day", at(2027, 1, 8, 11, 25),
         "Next: 13:30 GMT USD Non-Farm Employment Change (High) in 2 h 05 min"},
        {"across midnight", at(2027, 1, 7, 23, 50),
         "Next: 13:30 GMT USD Non-Farm Employment Change (High) in 13 h 40 min"},
        {"a part minute rounds up", at(2027, 1, 8, 13, 29) + seconds(1),
         "Next: 13:30 GMT USD Non-Farm Employment Change (High) in 1 min"},
        {"over the week end", at(2027, 1, 8, 13, 31),
         "Next: 21:45 GMT NZD Visitor Arrivals (Low) in 2 d 8 h 14 min"},
        {"across a change of summer time, unrated", at(2027, 3, 27, 8, 0),
         "Next: 08:00 GMT EUR German Ifo in 2 d 0 h 00 min"},
        {"nothing to come", at(2027, 3, 29, 8, 1), "No upcoming event"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextEventText(nextEventOf(events, c.now), "UTF-8").toStdString(), c.text);
    }
}

TEST(CalendarTexts, NextEventInLocalTimeNamesTheZone) {
    // 15:30 GMT is 00:30 on the next day in Tokyo, nine hours ahead; the wait from 13:25 GMT is
    // still 2 h 05 min.
    const ImportedEvent nfp =
        eventOf("USD", "Non-Farm Employment Change", EventImpact::High, at(2027, 1, 8, 15, 30));
    const ImportedEvent ifo =
        eventOf("EUR", "German Ifo", EventImpact::None, at(2027, 3, 29, 8, 0));
    const std::vector<const ImportedEvent *> events{&nfp, &ifo};
    const struct {
        const char *zone;
        sys_seconds now;
        const char *text;
    } cases[] = {
        // After midnight in Tokyo: the local time, not the GMT one.
        {"Asia/Tokyo", at(2027, 1, 8, 13, 25),
         "Next: 00:30 JST USD Non-Farm Employment Change (High) in 2 h 05 min"},
        // The zone's name at the event's time: summer time has begun by then.
        {"Europe/Prague", at(2027, 3, 27, 8, 0),
         "Next: 10:00 CEST EUR German Ifo in 2 d 0 h 00 min"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zone);
        // Made inside the loop, so one case's zone is undone before the next is set.
        const LocalZone zone(c.zone);
        EXPECT_EQ(nextEventText(nextEventOf(events, c.now), "UTF-8", true).toStdString(), c.text);
    }
}

TEST(CalendarTexts, AlertsSayCurrencyImpactLeadAndTimes) {
    ImportedEvent nfp =
        eventOf("USD", "Non-Farm Employment Change", EventImpact::High, at(2027, 1, 8, 13, 30));
    nfp.forecast = "165K";
    nfp.previous = "227K";
    // The byte 0x80 is the euro sign in windows-1252 but is not valid UTF-8 on its own, so the
    // body below shows whether the encoding passed is the one used. Forecast and previous stay
    // empty here, which the body shows as dashes.
    const ImportedEvent zew = eventOf("EUR", "ZEW \x80", EventImpact::Medium, at(2027, 7, 8, 9, 0));
    const LocalZone prague("Europe/Prague");
    EXPECT_EQ(alertTitle({&nfp, minutes(15), false}, "UTF-8"), "USD: high impact in 15 min");
    // The lead rounds up as the label's wait does: 5 min 1 s becomes 6 min. The last field adds
    // the late mark.
    EXPECT_EQ(alertTitle({&nfp, minutes(5) + seconds(1), true}, "UTF-8"),
              "USD: high impact in 6 min (late)");
    EXPECT_EQ(alertTitle({&zew, minutes(30), false}, "UTF-8"), "EUR: medium impact in 30 min");
    EXPECT_EQ(
        alertBody(nfp, "UTF-8"),
        "13:30 GMT (14:30 local)\nNon-Farm Employment Change\nForecast: 165K, previous: 227K");
    // Summer time in Prague; the title's bytes are the list's encoding.
    EXPECT_EQ(alertBody(zew, "windows-1252"),
              QString::fromUtf8("09:00 GMT (11:00 local)\nZEW €\nForecast: -, previous: -"));
}

} // namespace
} // namespace vantreel
