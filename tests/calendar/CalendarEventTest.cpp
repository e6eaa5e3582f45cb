/*
 * Checks that a calendar row keeps its texts as given and that its time and date become numbers
 * only when they are read. Tables of rows go through calendarEventOf or straight into EventDate,
 * and each reading is compared with a number, a text or an error message. messageOf turns a thrown
 * EConvertError into its text, so good and bad readings share one table.
 */
#include "calendar/CalendarEvent.h"

#include <functional>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

using Texts = std::vector<std::string>;

// Only EConvertError is caught, so an exception of another type leaves the function and fails the
// test instead of being compared as a message.
std::string messageOf(const std::function<void()> &reading) {
    try {
        reading();
    } catch (const EConvertError &error) {
        return error.what();
    }
    return "no error";
}

TEST(CalendarEventTest, ReadsTheTextsOfARow) {
    // The parts are kept as they stand: "x/+1/y" gives month "x" and day "+1" without complaint.
    // The day lies between two slashes, so "1/12" has month "1" and an empty day. After two minute
    // digits the rest is ignored, be it ":00", "h" or "; Alert(1)". Hour 24 is accepted.
    const struct {
        Texts row;
        int hour;
        std::string minutes;
        int minute;
        std::string month, day;
    } cases[] = {
        {{"13:30", "1/12/2006", "US", "Retail Sales", "0.5%", "0.3%"}, 13, "30", 30, "1", "12"},
        {{"08:05", "01/01/2007", "EU", "GDP", "", ""}, 8, "05", 5, "01", "01"},
        {{"13:30:00", "3/1/2008", "JPN", "Tankan", "1", "2"}, 13, "30", 30, "3", "1"},
        {{"24:00", "x/+1/y", "UK", "a", "b", "c"}, 24, "00", 0, "x", "+1"},
        {{"0:59h", "1/12", "CH", "a", "b", "c"}, 0, "59", 59, "1", ""},
        {{"13:30; Alert(1)", "1/12/2006", "US", "a", "b", "c"}, 13, "30", 30, "1", "12"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row[0] + " " + c.row[1]);
        const CalendarEvent event = calendarEventOf(c.row);
        EXPECT_EQ(event.time.text(), c.row[0]);
        EXPECT_EQ(event.time.hour(), c.hour);
        EXPECT_EQ(event.time.minutes(), c.minutes);
        EXPECT_EQ(event.time.minute(), c.minute);
        EXPECT_EQ(event.date.text(), c.row[1]);
        EXPECT_EQ(event.date.month(), c.month);
        EXPECT_EQ(event.date.day(), c.day);
        EXPECT_EQ((Texts{event.code, event.description, event.forecast, event.previous}),
                  Texts(c.row.begin() + 2, c.row.end()));
        // Counts the texts handed over, not the filled ones: the GDP row has two empty texts and
        // still counts six.
        EXPECT_EQ(event.givenTexts, 6u);
    }
}

TEST(CalendarEventTest, ABadTimeFailsWhenItIsRead) {
    // The hour is converted before the time is checked as a whole, so "1x:60" is reported for
    // '1x', while "25:00" converts and then fails on its range. Without a colon the full text is
    // reported. Minutes need two digits, so "13:5" fails.
    const struct {
        const char *time;
        std::string message;
    } cases[] = {
        {"1330", "'1330' is not a valid time"},
        {"", "'' is not a valid time"},
        {"1x:00", "'1x' is not a valid integer value"},
        {":30", "'' is not a valid integer value"},
        {"1x:60", "'1x' is not a valid integer value"},
        {"99999999999:00", "'99999999999' is not a valid integer value"},
        {"25:00", "'25:00' is not a valid time"},
        {"-1:00", "'-1:00' is not a valid time"},
        {"04:60", "'04:60' is not a valid time"},
        {"13:5", "'13:5' is not a valid time"},
        {"13:", "'13:' is not a valid time"},
        {"13:5x", "'13:5x' is not a valid time"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        // Making the event does not fail: only what reads the time does.
        const CalendarEvent event = calendarEventOf(Texts{c.time, "1/12/2006", "US", "a"});
        EXPECT_EQ(event.time.text(), c.time);
        EXPECT_EQ(event.date.calendarDate(), (CalendarDate{2006, 1, 12}));
        EXPECT_EQ(messageOf([&] { (void)event.time.hour(); }), c.message);
        EXPECT_EQ(messageOf([&] { (void)event.time.minutes(); }), c.message);
        EXPECT_EQ(messageOf([&] { (void)event.time.minute(); }), c.message);
    }
}

TEST(CalendarEventTest, ADateIsReadOnlyWhenItsNumbersAreNeeded) {
    // Texts are month/day/year but messages are day.month.year, built from the cut parts: "2/3"
    // lacks a second slash, so the day is empty, 2 the month and 3 the year, which gives '.2.3'.
    // Without a slash the whole text is the year. writableDate is stricter: it refuses "+1", which
    // calendarDate accepts.
    const struct {
        const char *date;
        std::string dateMessage;
        std::string writableMessage; // a month or day to write must be digits
    } cases[] = {
        {"2/29/2008", "no error", "no error"},
        {"02/09/2008", "no error", "no error"},
        {"2/29/2007", "'29.2.2007' is not a valid date", "'29.2.2007' is not a valid date"},
        {"13/1/2006", "'1.13.2006' is not a valid date", "'1.13.2006' is not a valid date"},
        {"0/0/2006", "'0.0.2006' is not a valid date", "'0.0.2006' is not a valid date"},
        {"1/1a/2006", "'1a.1.2006' is not a valid date", "'1a' is not a valid integer value"},
        {"+1/+1/2006", "no error", "'+1' is not a valid integer value"},
        {"1; Alert(2); M/12/2027", "'12.1; Alert(2); M.2027' is not a valid date",
         "'1; Alert(2); M' is not a valid integer value"},
        {"1/12; Alert(2)/2027", "'12; Alert(2).1.2027' is not a valid date",
         "'12; Alert(2)' is not a valid integer value"},
        {"1/12/2027; Alert(2)", "'12.1.2027; Alert(2)' is not a valid date",
         "'12.1.2027; Alert(2)' is not a valid date"},
        {"1-12-2006", "'..1-12-2006' is not a valid date", "'..1-12-2006' is not a valid date"},
        {"2/3", "'.2.3' is not a valid date", "'.2.3' is not a valid date"},
        {"1/1/10000", "'1.1.10000' is not a valid date", "'1.1.10000' is not a valid date"},
        {"", "'..' is not a valid date", "'..' is not a valid date"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        const EventDate date(c.date);
        EXPECT_EQ(date.text(), c.date);
        EXPECT_EQ(messageOf([&] { (void)date.calendarDate(); }), c.dateMessage);
        EXPECT_EQ(messageOf([&] { (void)date.writableDate(); }), c.writableMessage);
    }
}

TEST(CalendarEventTest, EventsOfASelectionRunAcrossShiftedRows) {
    // Width 4 cuts the nine texts at 0, 4 and 8, so the second event starts with "News" and has
    // "08:00" as its code. The leftover "EU" still makes an event, with one given text and no
    // date.
    const std::vector<CalendarEvent> events =
        eventsOf({"13:30", "1/12/2006", "US", "a", "News", "Text", "08:00", "2/3/2006", "EU"}, 4);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].description, "a");
    EXPECT_TRUE(events[0].hasDescription());
    EXPECT_EQ(events[1].time.text(), "News");
    EXPECT_EQ(events[1].code, "08:00");
    EXPECT_EQ(events[1].description, "2/3/2006");
    EXPECT_EQ(events[2].time.text(), "EU");
    EXPECT_FALSE(events[2].hasDate());
    EXPECT_EQ(events[2].givenTexts, 1u);
    EXPECT_TRUE(eventsOf({}, 4).empty());
}

} // namespace
} // namespace vantreel
