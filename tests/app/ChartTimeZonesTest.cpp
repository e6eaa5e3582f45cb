/*
 * Runs events through each choice of chart time and compares the script text that comes out. An
 * event starts as four texts (time, date, country, name), which eventsOf groups; appendEventScript
 * then writes them with the ChartTime of one entry of chartTimeChoices(). Most cases look only at
 * the hour, minute, month and day lines of the first event, while two compare the whole script
 * with the worked example. The rest cover texts that must be refused and how the list of choices
 * depends on the system's time zone.
 */
#include "app/ChartTimeZones.h"

#include "common/Errors.h"
#include "tests/script/WorkedExample.h"
#include "tests/support/TimeZoneVariable.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

// The values are positions in chartTimeChoices(), so their order must follow that list. The local
// time has no name here because it comes sixth and only when the system's zone can be read.
enum Choice { fixedOffset, newYork, newYorkClose, easternEurope, gmt };

ChartTime chartTimeOf(Choice choice) {
    return chartTimeChoices().at(choice).chartTime();
}

// The 4 is the number of texts that make one event. A list whose length is no multiple of four
// leaves the last event incomplete, which one of the error cases relies on.
std::string scriptIn(Choice choice, const std::vector<std::string> &taken) {
    EventScript script;
    appendEventScript(script, eventsOf(taken, 4), chartTimeOf(choice));
    return script.text;
}

// The time and date lines of the first event of a script.
std::string firstMoment(const std::string &script) {
    const std::size_t start = script.find("Hour1 := ");
    // The search stops at the description, so the result holds just the four lines that moment()
    // builds. Without a description, end is npos and substr runs to the end of the script, which
    // makes the comparison fail with the whole text shown.
    const std::size_t end = script.find("{Description");
    return start == std::string::npos ? std::string() : script.substr(start, end - start);
}

// The numbers are texts because the script's exact spelling is compared: a converted minute is
// "0", not "00", while a date that did not move keeps a leading zero, as in "01". There is no year
// line, so a move into another year shows only in the month and day.
std::string moment(const std::string &hour, const std::string &min, const std::string &month,
                   const std::string &day) {
    return "Hour1 := " + hour + ";\r\nMin1 := " + min + ";\r\nMonth1 := " + month +
           ";\r\nDay1 := " + day + ";\r\n";
}

// The input times are GMT. New York is 5 hours behind in winter and 4 in summer, so 06:30 and
// 07:30 on 3/8/2026 become 1:30 and 3:30. On 11/1/2026 both 05:30 and 06:30 become 1:30, because
// that hour occurs twice. The New York close is New York's time plus 7 hours: 13:30 in January
// gives 8:30, then 15:30. It therefore changes on New York's dates, and on 3/15/2026 noon is 15:00
// there but 14:00 in Eastern Europe.
TEST(ChartTimeZones, ConvertByTheTzDatabaseForTheEventsOwnDate) {
    const struct {
        const char *name;
        Choice choice;
        std::string time, date;
        std::string moment;
    } cases[] = {
        {"New York, winter", newYork, "13:30", "1/12/2026", moment("8", "30", "1", "12")},
        {"New York, before its summer time", newYork, "06:30", "3/8/2026",
         moment("1", "30", "3", "8")},
        {"New York, in its summer time", newYork, "07:30", "3/8/2026", moment("3", "30", "3", "8")},
        {"New York, last summer hour", newYork, "05:30", "11/1/2026", moment("1", "30", "11", "1")},
        {"New York, back in winter", newYork, "06:30", "11/1/2026", moment("1", "30", "11", "1")},
        {"New York, 00:30 on 1 January moves back a year", newYork, "00:30", "1/1/2027",
         moment("19", "30", "12", "31")},
        {"New York, unmoved date kept as written", newYork, "12:00", "01/05/2026",
         moment("7", "0", "01", "05")},
        {"Europe, before its summer time", easternEurope, "00:30", "3/29/2026",
         moment("2", "30", "3", "29")},
        {"Europe, in its summer time", easternEurope, "01:30", "3/29/2026",
         moment("4", "30", "3", "29")},
        {"Europe, last summer hour", easternEurope, "00:30", "10/25/2026",
         moment("3", "30", "10", "25")},
        {"Europe, back in winter", easternEurope, "01:30", "10/25/2026",
         moment("3", "30", "10", "25")},
        {"New York close, winter", newYorkClose, "13:30", "1/12/2026",
         moment("15", "30", "1", "12")},
        {"New York close, 23:30 moves forward a day", newYorkClose, "23:30", "1/12/2026",
         moment("1", "30", "1", "13")},
        {"New York close, into the next year", newYorkClose, "23:30", "12/31/2026",
         moment("1", "30", "1", "1")},
        {"New York close, New York's summer, Europe's winter (March)", newYorkClose, "12:00",
         "3/15/2026", moment("15", "0", "3", "15")},
        {"Eastern Europe the same day", easternEurope, "12:00", "3/15/2026",
         moment("14", "0", "3", "15")},
        {"New York close, New York's summer, Europe's winter (October)", newYorkClose, "12:00",
         "10/28/2026", moment("15", "0", "10", "28")},
        {"Eastern Europe the same day", easternEurope, "12:00", "10/28/2026",
         moment("14", "0", "10", "28")},
        {"New York close and Eastern Europe agree in summer", newYorkClose, "12:00", "7/1/2026",
         moment("15", "0", "7", "1")},
        {"Eastern Europe in summer", easternEurope, "12:00", "7/1/2026",
         moment("15", "0", "7", "1")},
        {"GMT keeps the time", gmt, "13:05", "1/12/2026", moment("13", "5", "1", "12")},
        {"GMT, hour 24 is the next day's midnight", gmt, "24:00", "1/31/2026",
         moment("0", "0", "2", "1")},
        {"seconds are not the chart's", gmt, "13:30:00", "1/12/2026",
         moment("13", "30", "1", "12")},
        {"leap day", newYork, "03:00", "3/1/2028", moment("22", "0", "2", "29")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstMoment(scriptIn(c.choice, {c.time, c.date, "US", "Event"})), c.moment);
    }
}

TEST(ChartTimeZones, TheFixedOffsetIsTheScriptAsAlways) {
    EXPECT_EQ(chartTimeChoices().at(fixedOffset).label, QStringLiteral("GMT\u22125 (fixed)"));
    EXPECT_EQ(scriptIn(fixedOffset, {"13:30", "1/12/2006", "US", "Retail Sales"}),
              test::workedExampleScript);
}

TEST(ChartTimeZones, AConvertedScriptNamesItsZoneInASecondCommentLine) {
    const std::string script = scriptIn(newYork, {"13:30", "1/12/2006", "US", "Retail Sales"});
    const std::string expected = test::workedExampleScript;
    // The 2 steps over "\r\n", so the zone's line goes in between two complete lines and the rest
    // of the example must follow unchanged.
    const std::size_t firstLineEnd = expected.find("\r\n") + 2;
    EXPECT_EQ(script, expected.substr(0, firstLineEnd) +
                          "{Times are chart time: New York (EST/EDT)}\r\n" +
                          expected.substr(firstLineEnd));
}

// The message puts the date as day.month.year, so 2/30/2026 is reported as 30.2.2026. For 2/3 the
// day's place stays empty, and for the fifth text, which starts a second event with only a time,
// all three places do. That last case shows that a good first event does not hide a bad one after
// it.
TEST(ChartTimeZones, EveryDateIsReadWhole) {
    const struct {
        const char *name;
        std::vector<std::string> taken;
        std::string message;
    } cases[] = {
        {"no such day", {"13:30", "2/30/2026", "US", "a"}, "'30.2.2026' is not a valid date"},
        {"no year", {"13:30", "2/3", "US", "a"}, "'.2.3' is not a valid date"},
        {"impossible time", {"25:00", "2/3/2026", "US", "a"}, "'25:00' is not a valid time"},
        {"a time without its date",
         {"13:30", "2/3/2026", "US", "a", "14:00"},
         "'..' is not a valid date"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EventScript script;
        try {
            // eventsOf is called inside the try as well, so the case passes whichever of the two
            // calls refuses the text.
            appendEventScript(script, eventsOf(c.taken, 4), chartTimeOf(newYork));
            ADD_FAILURE() << "no error";
        } catch (const std::exception &error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(ChartTimeZones, LocalTimeNamesTheSystemZone) {
    // The local time is the last entry when it is offered, so this needs a system whose own zone
    // can be read; otherwise last() would be another choice.
    const ChartTimeChoice local = chartTimeChoices().last();
    EXPECT_EQ(local.label, "Local time (" + QString::fromUtf8(QTimeZone::systemTimeZoneId()) + ")");
    ASSERT_TRUE(local.zone.has_value());
    EXPECT_TRUE(local.zone->isValid());
}

// The local time is offered only as the zone the system names, also when TZ
// gives it as the path of its file, as the C library takes it.
TEST(ChartTimeZones, LocalTimeIsOfferedOnlyWithAZoneThatCanBeRead) {
    const struct {
        const char *tz;
        const char *label; // none when the local time is not offered
    } cases[] = {
        {"Asia/Tokyo", "Local time (Asia/Tokyo)"},
        {":Asia/Tokyo", "Local time (Asia/Tokyo)"},
        {"/usr/share/zoneinfo/Asia/Tokyo", "Local time (Asia/Tokyo)"},
        {":/usr/share/zoneinfo/Asia/Tokyo", "Local time (Asia/Tokyo)"},
        {"/usr/share/zoneinfo/./Asia//Tokyo", "Local time (Asia/Tokyo)"},
        {"Invalid/Zone", nullptr},
        {"/no/such/zoneinfo/file", nullptr},
        {"/usr/share/zoneinfo/Invalid/Zone", nullptr},
        {"Foo}bar", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tz);
        // This must exist before chartTimeChoices() is called, since the list is made from the
        // zone in force at that moment. Each pass has its own variable and asks for a new list.
        const test::TimeZoneVariable tz(c.tz);
        const QList<ChartTimeChoice> choices = chartTimeChoices();
        // Five choices are there in every case, and the local time makes a sixth.
        ASSERT_EQ(choices.size(), c.label ? 6 : 5);
        for (const ChartTimeChoice &choice : choices) {
            // An empty zone name would show up as "Local time ()". A choice without a zone is
            // allowed below, as the fixed offset has none, but a zone that is present must be
            // valid.
            EXPECT_FALSE(choice.label.contains("()")) << choice.label.toStdString();
            EXPECT_TRUE(!choice.zone || choice.zone->isValid()) << choice.label.toStdString();
        }
        if (!c.label) {
            EXPECT_FALSE(choices.last().label.startsWith("Local time"));
            continue;
        }
        EXPECT_EQ(choices.last().label, c.label);
        const ChartTime chartTime = choices.last().chartTime();
        EXPECT_EQ(chartTime.zoneName, c.label);
        EventScript script;
        appendEventScript(script, eventsOf({"13:30", "3/14/2027", "US", "Payrolls"}, 4), chartTime);
        // Tokyo is 9 hours ahead all year, so 13:30 becomes 22:30 on the same date. Every spelling
        // of the zone that is offered must give this result, not merely the right label.
        EXPECT_EQ(firstMoment(script.text), moment("22", "30", "3", "14"));
    }
}

TEST(ChartTimeZones, AZoneThatCannotBeReadIsNeverTheFixedTime) {
    const ChartTimeChoice fixed{"GMT\u22125 (fixed)", "GMT\u22125 (fixed)", std::nullopt, 0};
    EXPECT_FALSE(fixed.chartTime().fromGmt);
    // Here the optional holds a zone, but an invalid one, unlike the fixed choice above, which
    // holds none. The two must stay apart: treating the invalid zone as absent would silently
    // write fixed-offset times under another zone's name.
    const ChartTimeChoice unread{"Somewhere", "Somewhere", QTimeZone("Invalid/Zone"), 0};
    try {
        (void)unread.chartTime();
        ADD_FAILURE() << "no error";
    } catch (const Error &error) {
        EXPECT_STREQ(error.what(), "The time zone of the chart time \"Somewhere\" cannot be read.");
    }
}

} // namespace
} // namespace vantreel
