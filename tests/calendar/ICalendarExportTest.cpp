/*
 * Tests the iCalendar text made from events by having libical parse it, so that the content is
 * judged by an independent reader, and by searching the raw text for what parsing hides, such as
 * folding and escapes. The first test follows four events into three entries; the second checks
 * that an event's UID survives a move within its week and a new export. eventUidOf gives the UID
 * from one event alone, while iCalendarOf must also keep the entries of one file apart.
 */
#include "calendar/ICalendarExport.h"

#include "tests/calendar/EventMaking.h"
#include "tests/calendar/ICalendarReading.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

using namespace std::chrono;
using test::at;
using test::eventOf;

TEST(ICalendarExport, WritesOneEntryPerEventThatLibicalReadsBack) {
    ImportedEvent nfp =
        eventOf("USD", "Non-Farm Employment Change", EventImpact::High, at(2027, 1, 8, 13, 30));
    nfp.forecast = "165K";
    nfp.previous = "227K";
    // A long title with the characters the format escapes, and one beyond ASCII.
    const ImportedEvent speech =
        eventOf("EUR",
                "ECB President Lagarde Speaks; on rates, growth and the outlook, at length, "
                "in Frankfurt \xE2\x82\xAC",
                EventImpact::Medium, at(2027, 1, 4, 0, 5));
    const ImportedEvent holiday =
        eventOf("JPY", "Bank Holiday", EventImpact::Holiday, std::nullopt, "1/4/2027");
    // With neither an instant nor a date that can be read, this event has no day to stand on and
    // gets no entry. The holiday above has no instant either, but its date makes it an all-day
    // entry of 86400 seconds.
    const ImportedEvent nowhere = eventOf("", "No day", EventImpact::Low, std::nullopt, "soon");
    const std::string file =
        iCalendarOf({&nfp, &speech, &holiday, &nowhere}, minutes(15), at(2027, 1, 2, 12, 0));

    const std::vector<std::string> read = test::eventsReadByLibical(file);
    ASSERT_EQ(read.size(), 3u) << file;
    // The last field is the alarm, 900 seconds before the start for the 15 minutes passed in. The
    // Medium and Holiday entries have none, so their lines end in a tab. Missing figures are
    // written as a dash.
    EXPECT_EQ(read[0], eventUidOf(nfp) +
                           "\t20270108T133000Z\t900\tUSD: Non-Farm Employment Change\t"
                           "Impact: High\\nForecast: 165K\\nPrevious: 227K\t-900");
    EXPECT_EQ(read[1], eventUidOf(speech) + "\t20270104T000500Z\t900\tEUR: " + speech.title +
                           "\tImpact: Medium\\nForecast: -\\nPrevious: -\t");
    EXPECT_EQ(read[2], eventUidOf(holiday) +
                           "\t20270104\t86400\tJPY: Bank Holiday\tImpact: Holiday\\nForecast: "
                           "-\\nPrevious: -\t");
    // Folded at 75 octets and escaped, as the format requires.
    for (std::size_t start = 0, end; (end = file.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        EXPECT_LE(end - start, 75u);
    // libical removes the escapes, so they can be seen only in the raw text. The words searched
    // for end 61 octets into the SUMMARY line, before its first fold, which would otherwise split
    // them.
    EXPECT_NE(file.find("Speaks\\; on rates\\, growth"), std::string::npos) << file;
    EXPECT_NE(file.find("DTSTAMP:20270102T120000Z"), std::string::npos);
}

TEST(ICalendarExport, UidsAreStableAndOnePerEvent) {
    const ImportedEvent monday =
        eventOf("EUR", "Lagarde Speaks", EventImpact::High, at(2027, 1, 4, 9, 0));
    const ImportedEvent thursday =
        eventOf("EUR", "Lagarde Speaks", EventImpact::High, at(2027, 1, 7, 15, 0));
    const ImportedEvent nextWeek =
        eventOf("EUR", "Lagarde Speaks", EventImpact::High, at(2027, 1, 11, 9, 0));
    ImportedEvent moved = monday;
    moved.instant = at(2027, 1, 5, 10, 0); // a day later in the same week
    // The week begins on Monday: Sunday is the week before.
    const ImportedEvent sunday =
        eventOf("EUR", "Lagarde Speaks", EventImpact::High, at(2027, 1, 10, 23, 0));
    // The UID rests on the week, not the day or time, so these two talks share one when each is
    // asked for alone. The currency counts as well, as the USD event below shows.
    EXPECT_EQ(eventUidOf(monday), eventUidOf(thursday));
    EXPECT_EQ(eventUidOf(monday), eventUidOf(moved));
    EXPECT_EQ(eventUidOf(monday), eventUidOf(sunday));
    EXPECT_NE(eventUidOf(monday), eventUidOf(nextWeek));
    EXPECT_NE(eventUidOf(monday), eventUidOf(eventOf("USD", "Lagarde Speaks", EventImpact::High,
                                                     at(2027, 1, 4, 9, 0))));

    // The UID is the first field of each line read back, up to the first tab.
    const auto uids = [&](sys_seconds stamp) {
        std::vector<std::string> found;
        for (const std::string &line :
             test::eventsReadByLibical(iCalendarOf({&monday, &thursday}, minutes(15), stamp)))
            found.push_back(line.substr(0, line.find('\t')));
        return found;
    };
    const std::vector<std::string> first = uids(at(2027, 1, 2, 12, 0));
    ASSERT_EQ(first.size(), 2u);
    // In one file the two talks of the week must differ, or a calendar program would take them for
    // one event.
    EXPECT_NE(first[0], first[1]);
    // A later stamp changes no UID, so importing a second export can update the entries instead of
    // doubling them.
    EXPECT_EQ(uids(at(2027, 1, 3, 8, 0)), first);
}

} // namespace
} // namespace vantreel
